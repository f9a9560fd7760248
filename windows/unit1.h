#pragma once

#include "exercise/field.h"
#include "field_view.h"
#include "frontend/commands.h"
#include "frontend/interaction.h"
#include "screen_scale.h"
#include "spoken_feedback.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The main window: the field, the six command buttons and the two read-outs with their captions,
// placed as the window's layout file says. The window owns its controls.
class TForm1 final {
public:
    // Creates the window, hidden, with all its controls.
    explicit TForm1(const ScreenScale& scale);
    ~TForm1();

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    [[nodiscard]] HWND handle() const { return window_; }
    void show(int showCommand);
    // The keyboard as in a dialog, with the arrow keys steering wherever the focus is. True when
    // the message has been handled and must not be dispatched.
    bool translateKeys(MSG& message);

    // The commands behind the six buttons. The clicked control is passed along and not used.
    void BitBtn1Click(HWND Sender);
    void BitBtn2Click(HWND Sender);
    void BitBtn3Click(HWND Sender);
    void BitBtn4Click(HWND Sender);
    void BitBtn5Click(HWND Sender);
    void BitBtn6Click(HWND Sender);

    HWND BitBtn1 = nullptr;
    HWND BitBtn2 = nullptr;
    HWND BitBtn3 = nullptr;
    HWND BitBtn4 = nullptr;
    HWND BitBtn5 = nullptr;
    HWND BitBtn6 = nullptr;
    std::unique_ptr<FieldView> Image1;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;
    HWND Label3 = nullptr;
    HWND Label4 = nullptr;
    // What a screen reader is told after each command.
    std::unique_ptr<SpokenFeedback> spoken;

    // The window's one timer, which the front end arms.
    static constexpr UINT_PTR callBackTimer = 1;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void orderTabStops() const;
    // Lays the window out again at another scale, as when it moves to a screen of that scale, in
    // the frame that Windows suggests for it there.
    void moveToScale(const ScreenScale& scale, const RECT& frame);
    void click(int commandId, HWND sender);
    [[nodiscard]] LRESULT colourLabel(HWND label, HDC dc) const;
    // Presses the layout's button number n (0 for BitBtn1).
    void press(std::size_t n);
    // Does what the front end asks of the window after an event, and nothing else.
    void carryOut(const frontend::Reaction& reaction);
    void showReadOut(HWND label, std::int32_t value) const;
    void fitToText(HWND label) const;

    ScreenScale scale_;
    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HWND toolTips_ = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND lastFocus_ = nullptr;
    std::unique_ptr<frontend::Interaction> interaction_;
    // The command that the layout gives each button, BitBtn1 first.
    std::array<std::optional<frontend::Command>, 6> buttonCommands_{};
    // The function key that the layout gives the field, which says where the object is.
    std::optional<WPARAM> whereKey_;
    // Each read-out, with the system colours of its background and its text.
    std::vector<std::pair<HWND, std::pair<int, int>>> readOutColours_;
};

// The one main window, filled in by the entry point.
extern TForm1* Form1;
