// The Windows program's window, created and driven as a user would: clicks on its buttons, keys
// through the system's input queue, and what the screen shows, read back and set against the
// exercise's own field after the same commands.
//
//     window_test [--dpi DPI] [CASE...] [GTEST_OPTION...]
//
// With --dpi, the screen must have that scale, or no case runs and the run fails: a run on a
// screen of another scale would pass without testing what it is meant to. The cases are named as
// CTest runs them (the table in main); without any, all run.

#include "exercise/commands.h"
#include "exercise/position.h"
#include "exercise/tick_count.h"
#include "field_scales.h"
#include "frontend/field_edge.h"
#include "frontend/spoken.h"
#include "screen.h"
#include "text_ink.h"
#include "unit1.h"
#include "unit1_layout.h"
#include "utf8_text.h"
#include "win32_printing.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using exercise::Colour;
using exercise::Direction;
using exercise::Field;
using exercise::X1;
using exercise::Y1;

namespace {

// The scale that the window is told it moved to, if it was; 0 while it has the screen's.
int movedToDpi = 0;

// The window's scale: the screen's, worked out here rather than taken from the program.
int dpi()
{
    if (movedToDpi != 0) {
        return movedToDpi;
    }
    const HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value;
}

int scaled(int layoutPixels)
{
    return MulDiv(layoutPixels, dpi(), 96);
}

RECT scaled(const RECT& r)
{
    return {scaled(r.left), scaled(r.top), scaled(r.right), scaled(r.bottom)};
}

// A control of the window's layout file, by name.
const layout::Control& inLayout(std::wstring_view name)
{
    for (const layout::Control& control : layout::controls) {
        if (name == control.name) {
            return control;
        }
    }
    throw std::invalid_argument("the layout has no " + utf8(name));
}

// A control's box in the client area, in layout pixels.
RECT layoutBox(const layout::Control& control)
{
    return {control.left, control.top, control.left + control.width, control.top + control.height};
}

// The field's box as the layout gives it, on this screen.
RECT fieldBox()
{
    return scaled(layoutBox(inLayout(L"Image1")));
}

// Where the field shows at the window's scale: the row of the table of scales that every
// edition's tests read.
FieldScale fieldScale()
{
    return fieldScaleAtDpi(PROJECT1_FIELD_SCALES, dpi());
}

int fieldBlock()
{
    return fieldScale().block;
}

// The field's window: its box, and the square of blocks where that overhangs the box, whole.
RECT fieldWindow()
{
    const FieldScale shown = fieldScale();
    const LONG before = std::max(0, -shown.origin);
    const LONG after = std::max(0, shown.origin + Field::Width * shown.block - shown.box);
    const RECT box = fieldBox();
    return {box.left - before, box.top - before, box.right + after, box.bottom + after};
}

// Where the square of field pixels starts in the field's window.
POINT fieldOrigin()
{
    const LONG start = std::max(fieldScale().origin, 0);
    return {start, start};
}

// What shows in the block around the field's square: a frame where the window is nearly as light
// as the field, in the window's text colour kept readable, and otherwise the window.
Colour fieldFrame()
{
    const Colour window = systemColour(COLOR_BTNFACE);
    if (!frontend::fieldNeedsEdge(window)) {
        return window;
    }
    return frontend::fieldEdgeColour(window, systemColour(COLOR_WINDOWTEXT));
}

std::wstring textOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A control's box in its parent's client area.
RECT placeOf(HWND control)
{
    RECT box{};
    GetWindowRect(control, &box);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&box), 2);
    return box;
}

SIZE sizeOf(HWND window)
{
    RECT box{};
    GetWindowRect(window, &box);
    return {box.right - box.left, box.bottom - box.top};
}

// The core's own field after the same commands as the window's. The commands work on the
// program-wide position, so each replayed command swaps the replay's own position in and out.
class Replay final {
public:
    void setUp(std::uint64_t tick)
    {
        run([&] { exercise::setUp(field_, tick); });
    }
    void step(Direction direction)
    {
        run([&] { changed_ = exercise::step(field_, direction).changed; });
    }
    void result()
    {
        run([&] { exercise::result(field_); });
    }
    [[nodiscard]] const Field& field() const { return field_; }
    [[nodiscard]] std::int32_t x() const { return x_; }
    [[nodiscard]] std::int32_t y() const { return y_; }
    // The box of field pixels that the last step wrote.
    [[nodiscard]] const exercise::Rect& changed() const { return changed_; }

private:
    template <typename Command>
    void run(Command command)
    {
        std::swap(x_, X1);
        std::swap(y_, Y1);
        command();
        std::swap(x_, X1);
        std::swap(y_, Y1);
    }

    Field field_;
    exercise::Rect changed_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
};

// Each test gets a new window, shown and in front, at the start of the program's life.
class WindowTest : public testing::Test {
protected:
    WindowTest()
        : form_(newForm())
    {
        form_->show(SW_SHOWNORMAL);
        SetForegroundWindow(form_->handle());
        pumpUntil(
            [&] { return GetForegroundWindow() == form_->handle() && IsWindowVisible(form_->handle()); });
        pump();
    }
    ~WindowTest() override
    {
        form_.reset();
        pump();
        movedToDpi = 0;
    }

    // Hands the queued messages to the window, as its message loop does.
    void pump()
    {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                continue;
            }
            if (!form_ || !form_->translateKeys(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    template <typename Done>
    bool pumpUntil(Done done, DWORD milliseconds = 5000)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            pump();
            if (done()) {
                return true;
            }
            if (GetTickCount() - start > milliseconds) {
                return false;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }

    void click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

    // Presses and releases keys through the system's input queue; a key given several times in a
    // row before its release is held, and repeats.
    void keys(std::initializer_list<std::pair<WORD, bool>> strokes)
    {
        for (const auto& [key, down] : strokes) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = key;
            input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
            SendInput(1, &input, sizeof input);
        }
    }

    // Whether the screen shows the field's box, within a few seconds: the field's raster, each
    // field pixel as a block, centred in the box, and the window's background around it. A
    // mismatch is reported with its first pixel.
    [[nodiscard]] testing::AssertionResult screenShows(const Field& field, const std::string& after)
    {
        const int block = fieldBlock();
        const POINT origin = fieldOrigin();
        const RECT box = fieldWindow();
        const Colour background = systemColour(COLOR_BTNFACE);
        const Colour frame = fieldFrame();
        int mismatches = 0;
        std::string first;
        pumpUntil([&] {
            const ScreenGrab shown = ScreenGrab::ofClientArea(form_->Image1->handle());
            mismatches = 0;
            if (shown.width() != box.right - box.left || shown.height() != box.bottom - box.top) {
                first = "the field's window shows " + std::to_string(shown.width()) + " by "
                    + std::to_string(shown.height());
                mismatches = -1;
                return false;
            }
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = 0; x < shown.width(); ++x) {
                    const int fieldX = x - origin.x;
                    const int fieldY = y - origin.y;
                    const bool inField = fieldX >= 0 && fieldX < Field::Width * block && fieldY >= 0
                        && fieldY < Field::Height * block;
                    const bool inFrame = fieldX >= -block && fieldX < (Field::Width + 1) * block
                        && fieldY >= -block && fieldY < (Field::Height + 1) * block;
                    const Colour want = inField ? field.pixel(fieldX / block, fieldY / block)
                        : inFrame               ? frame
                                                : background;
                    const Colour got = shown.at(x, y);
                    if (!(want == got)) {
                        if (mismatches++ == 0) {
                            first = "screen pixel " + std::to_string(x) + "," + std::to_string(y) + " is "
                                + std::to_string(got.red) + "," + std::to_string(got.green) + ","
                                + std::to_string(got.blue);
                        }
                    }
                }
            }
            return mismatches == 0;
        });
        if (mismatches != 0) {
            return testing::AssertionFailure()
                << "after " << after << " the field on screen differs from the exercise's in " << mismatches
                << " pixels; first: " << first;
        }
        return testing::AssertionSuccess();
    }

    // The part of the field's window that waits to be painted.
    RECT fieldToRepaint()
    {
        RECT invalid{};
        GetUpdateRect(form_->Image1->handle(), &invalid, FALSE);
        return invalid;
    }

    // The set-up, clicked; the replay is taken through the same set-up. The set-up seeds with the
    // tick count of its moment, which is read just before and just after the click: the one tick
    // between them whose set-up the window shows is the window's.
    [[nodiscard]] testing::AssertionResult clickSetUp(Replay& replay)
    {
        const std::uint64_t before = exercise::tickCount();
        click(form_->BitBtn1);
        const std::uint64_t after = exercise::tickCount();
        for (std::uint64_t tick = before; tick <= after; ++tick) {
            Replay candidate = replay;
            candidate.setUp(tick);
            if (candidate.x() == X1 && candidate.y() == Y1) {
                replay = candidate;
                return screenShows(replay.field(), "the set-up");
            }
        }
        return testing::AssertionFailure()
            << "no tick between the click's start and end gives the window's set-up";
    }

    // Whether the label shows the whole of its text and no more: every pixel that the system's
    // drawing of the text in the window's default font covers lies in the label's box and shows
    // there on the screen, and the box is no larger than the text's cell as the system measures
    // it, so that an opaque read-out's colour keeps to its text.
    [[nodiscard]] testing::AssertionResult showsItsWholeText(HWND label, int background)
    {
        const std::wstring text = textOf(label);
        const DrawnText drawn = drawnInDefaultFont(text);
        const SIZE box = sizeOf(label);
        if (box.cx > drawn.cell.cx || box.cy > drawn.cell.cy) {
            return testing::AssertionFailure()
                << "the label " << utf8(text) << " is " << testing::PrintToString(box)
                << ", larger than its text's cell, " << testing::PrintToString(drawn.cell);
        }
        // Letters may reach past the cell that the system measures (a glyph's overhang, as some
        // of Wine 10's fonts have at 120 and 144 DPI): a label sized to its text, as any system
        // label is, cannot show those pixels, but it must show every one within the cell.
        RECT inCell{};
        const RECT cell{0, 0, drawn.cell.cx, drawn.cell.cy};
        IntersectRect(&inCell, &drawn.ink, &cell);
        if (inCell.right > box.cx || inCell.bottom > box.cy) {
            return testing::AssertionFailure()
                << "the label " << utf8(text) << " is " << testing::PrintToString(box)
                << ", too small for its text, whose letters cover " << testing::PrintToString(inCell)
                << " of its cell";
        }
        RECT shown{};
        pumpUntil([&] {
            shown = inkOf(ScreenGrab::ofClientArea(label), systemColour(background));
            return shown == inCell;
        });
        if (!(shown == inCell)) {
            return testing::AssertionFailure()
                << "the label " << utf8(text) << " shows letters over " << testing::PrintToString(shown)
                << ", its whole text covers " << testing::PrintToString(inCell) << " of its cell";
        }
        return testing::AssertionSuccess();
    }

    std::unique_ptr<TForm1> form_;

private:
    // At the start of the program's life: the position at the origin.
    static std::unique_ptr<TForm1> newForm()
    {
        X1 = 0;
        Y1 = 0;
        return std::make_unique<TForm1>(ScreenScale::ofScreen());
    }
};

// A box of field pixels as the field's window shows it.
RECT onScreen(const exercise::Rect& box)
{
    const POINT origin = fieldOrigin();
    const auto shown
        = [](std::int64_t edge, LONG from) { return static_cast<LONG>(from + edge * fieldBlock()); };
    return {shown(box.left, origin.x), shown(box.top, origin.y), shown(box.right, origin.x),
            shown(box.bottom, origin.y)};
}

struct Arrow {
    HWND TForm1::*button;
    Direction direction;
    WORD key;
};

const std::array<Arrow, 4> arrows{{
    {&TForm1::BitBtn2, Direction::Up, VK_UP},
    {&TForm1::BitBtn3, Direction::Down, VK_DOWN},
    {&TForm1::BitBtn4, Direction::Left, VK_LEFT},
    {&TForm1::BitBtn5, Direction::Right, VK_RIGHT},
}};

TEST_F(WindowTest, WindowHasItsCaptionSizeAndPlace)
{
    const HWND window = form_->handle();
    EXPECT_EQ(textOf(window), std::wstring(L"Управление без обратной связи"));
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client, scaled(RECT{0, 0, layout::window.width, layout::window.height}));
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ((POINT{frame.left, frame.top}),
              (POINT{scaled(layout::window.left), scaled(layout::window.top)}));
    // Aware of the screen's scale from the manifest alone, so that Windows never stretches it.
    EXPECT_TRUE(IsProcessDPIAware());
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_TRUE((style & WS_THICKFRAME) && (style & WS_MAXIMIZEBOX) && (style & WS_MINIMIZEBOX)
                && (style & WS_SYSMENU));
}

TEST_F(WindowTest, ControlsSitWhereTheLayoutPutsThem)
{
    TForm1& form = *form_;
    struct Expected {
        HWND control;
        const wchar_t* name; // in the layout
        const wchar_t* caption;
    };
    const Expected buttons[] = {
        {form.BitBtn1, L"BitBtn1", L"Управляемый объект и мишень"},
        {form.BitBtn2, L"BitBtn2", L"^"},
        {form.BitBtn3, L"BitBtn3", L"V"},
        {form.BitBtn4, L"BitBtn4", L"<"},
        {form.BitBtn5, L"BitBtn5", L">"},
        {form.BitBtn6, L"BitBtn6", L"Результат"},
    };
    for (const Expected& button : buttons) {
        const std::string name = utf8(button.caption);
        EXPECT_EQ(GetParent(button.control), form.handle()) << name;
        EXPECT_EQ(placeOf(button.control), scaled(layoutBox(inLayout(button.name)))) << name;
        EXPECT_EQ(textOf(button.control), std::wstring(button.caption)) << name;
        wchar_t className[32]{};
        GetClassNameW(button.control, className, 32);
        EXPECT_EQ(std::wstring(className), std::wstring(L"Button")) << name;
        const LONG style = GetWindowLongW(button.control, GWL_STYLE);
        EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON) << name;
        EXPECT_TRUE((style & WS_TABSTOP) != 0) << name;
    }
    // The field's box scales as the controls do, whatever the size of its blocks, to the table's
    // box; the field's window is that box, grown to the square where the square overhangs it.
    const RECT box = fieldBox();
    EXPECT_EQ((SIZE{box.right - box.left, box.bottom - box.top}), (SIZE{fieldScale().box, fieldScale().box}));
    EXPECT_EQ(placeOf(form.Image1->handle()), fieldWindow());
    // And it holds the whole field, one block per field pixel.
    const layout::Control& field = inLayout(L"Image1");
    EXPECT_EQ((SIZE{field.width, field.height}), (SIZE{Field::Width, Field::Height}));
}

TEST_F(WindowTest, LabelsFitTheirTextAndHaveTheirBackgrounds)
{
    TForm1& form = *form_;
    struct Expected {
        HWND label;
        const wchar_t* name; // in the layout
        const wchar_t* text;
        int background; // a system colour
    };
    const Expected labels[] = {
        {form.Label1, L"Label1", L"X=  ", COLOR_BTNFACE},
        {form.Label2, L"Label2", L"Label2", COLOR_WINDOW},
        {form.Label3, L"Label3", L"Y=  ", COLOR_BTNFACE},
        {form.Label4, L"Label4", L"Label4", COLOR_HIGHLIGHTTEXT},
    };
    pump();
    for (const Expected& expected : labels) {
        const std::string name = utf8(expected.text);
        const RECT place = placeOf(expected.label);
        const layout::Control& inFile = inLayout(expected.name);
        EXPECT_EQ((POINT{place.left, place.top}), (POINT{scaled(inFile.left), scaled(inFile.top)})) << name;
        EXPECT_EQ(textOf(expected.label), std::wstring(expected.text)) << name;
        EXPECT_TRUE(showsItsWholeText(expected.label, expected.background)) << name;
        // On screen: the background in the label's colour, and text in a colour that stands out
        // from it.
        const ScreenGrab shown = ScreenGrab::ofClientArea(expected.label);
        const Colour background = systemColour(expected.background);
        int backgroundPixels = 0;
        int farPixels = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const Colour c = shown.at(x, y);
                backgroundPixels += c == background ? 1 : 0;
                const int distance = std::abs(c.red - background.red) + std::abs(c.green - background.green)
                    + std::abs(c.blue - background.blue);
                farPixels += distance > 250 ? 1 : 0;
            }
        }
        EXPECT_TRUE(backgroundPixels > shown.width() * shown.height() / 2) << name + ": background";
        EXPECT_TRUE(farPixels > 5) << name + ": readable text";
    }
    // The window's background differs from the read-outs', so the opaque ones show as such.
    EXPECT_FALSE(systemColour(COLOR_BTNFACE) == systemColour(COLOR_WINDOW));
}

BOOL CALLBACK findToolTips(HWND window, LPARAM found)
{
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    if (std::wstring(className) == TOOLTIPS_CLASSW) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Whether the accessible object of the control has the name and the role (0: the system's own
// role for the control), and otherwise is the system's own object for the control.
void checkAccessibleName(HWND control, const wchar_t* expected, LONG expectedRole = 0)
{
    const std::string name = utf8(expected);
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                                     IID_IAccessible, reinterpret_cast<void**>(&accessible))))
        << name;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR accessibleName = nullptr;
    EXPECT_EQ(accessible->get_accName(self, &accessibleName), S_OK) << name;
    EXPECT_EQ(std::wstring(accessibleName != nullptr ? accessibleName : L""), std::wstring(expected)) << name;
    SysFreeString(accessibleName);
    IAccessible* standard = nullptr;
    const bool standardFound = SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                                   reinterpret_cast<void**>(&standard)));
    EXPECT_TRUE(standardFound) << name;
    if (standardFound) {
        VARIANT role{};
        VARIANT standardRole{};
        EXPECT_EQ(accessible->get_accRole(self, &role), S_OK) << name;
        standard->get_accRole(self, &standardRole);
        EXPECT_EQ(role.lVal, expectedRole != 0 ? expectedRole : standardRole.lVal) << name;
        standard->Release();
    }
    accessible->Release();
}

TEST_F(WindowTest, ControlsHaveAccessibleNamesAndToolTips)
{
    const TForm1& form = *form_;
    struct Expected {
        HWND control;
        const wchar_t* name;
        const wchar_t* toolTip;
        LONG role = 0; // 0: the control's standard role
    };
    const Expected controls[] = {
        {form.BitBtn2, L"Вверх", L"Вверх (клавиша ↑)"},
        {form.BitBtn3, L"Вниз", L"Вниз (клавиша ↓)"},
        {form.BitBtn4, L"Влево", L"Влево (клавиша ←)"},
        {form.BitBtn5, L"Вправо", L"Вправо (клавиша →)"},
        {form.Image1->handle(), L"Поле", nullptr, ROLE_SYSTEM_GRAPHIC},
        // Text: the captions without the spaces that pad them on screen; the read-outs are the
        // system's own objects, named by their text.
        {form.Label1, L"X=", nullptr, ROLE_SYSTEM_STATICTEXT},
        {form.Label3, L"Y=", nullptr, ROLE_SYSTEM_STATICTEXT},
        {form.Label2, L"Label2", nullptr},
        {form.Label4, L"Label4", nullptr},
    };
    HWND toolTips = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findToolTips, reinterpret_cast<LPARAM>(&toolTips));
    ASSERT_NE(toolTips, nullptr);
    for (const Expected& expected : controls) {
        checkAccessibleName(expected.control, expected.name, expected.role);
        if (expected.toolTip == nullptr) {
            continue;
        }
        // The pointer rests on the button, and its tooltip shows.
        RECT box{};
        GetWindowRect(expected.control, &box);
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = MulDiv((box.left + box.right) / 2, 65536, GetSystemMetrics(SM_CXSCREEN));
        move.mi.dy = MulDiv((box.top + box.bottom) / 2, 65536, GetSystemMetrics(SM_CYSCREEN));
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &move, sizeof move);
        TTTOOLINFOW current{};
        current.cbSize = sizeof current;
        const bool shown = pumpUntil([&] {
            return IsWindowVisible(toolTips)
                && SendMessageW(toolTips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current))
                && current.uId == reinterpret_cast<UINT_PTR>(expected.control);
        });
        EXPECT_TRUE(shown) << utf8(expected.name) + ": tooltip shown";
        std::wstring text(256, L'\0');
        current.lpszText = text.data();
        SendMessageW(toolTips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&current));
        text.resize(text.find(L'\0'));
        EXPECT_EQ(text, std::wstring(expected.toolTip)) << utf8(expected.name);
        EXPECT_EQ(textOf(toolTips), std::wstring(expected.toolTip)) << utf8(expected.name) + ": on screen";
    }
}

TEST_F(WindowTest, FieldIsEmptyUntilTheFirstCommand)
{
    const Colour background = systemColour(COLOR_BTNFACE);
    int others = -1;
    pumpUntil([&] {
        const ScreenGrab shown = ScreenGrab::ofClientArea(form_->Image1->handle());
        others = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                others += shown.at(x, y) == background ? 0 : 1;
            }
        }
        return others == 0;
    });
    EXPECT_EQ(others, 0);
    EXPECT_FALSE(form_->Image1->field().hasSurface());
}

TEST_F(WindowTest, SetUpStepsAndResultShowTheExercisesField)
{
    TForm1& form = *form_;
    Replay replay;
    ASSERT_TRUE(clickSetUp(replay));
    EXPECT_TRUE(X1 >= 0 && X1 < 200 && Y1 >= 0 && Y1 < 200);
    EXPECT_EQ(textOf(form.Label2), std::wstring(L"Label2"));
    EXPECT_EQ(textOf(form.Label4), std::wstring(L"Label4"));

    // A track with every direction; each step repaints what it wrote and nothing else.
    const std::array<Direction, 12> track{Direction::Right, Direction::Right, Direction::Right,
                                          Direction::Up,    Direction::Up,    Direction::Left,
                                          Direction::Down,  Direction::Down,  Direction::Down,
                                          Direction::Left,  Direction::Left,  Direction::Up};
    for (const Direction direction : track) {
        const Arrow& arrow = arrows[static_cast<std::size_t>(direction)];
        pump();
        click(form.*arrow.button);
        replay.step(direction);
        EXPECT_EQ(fieldToRepaint(), onScreen(replay.changed()));
        ASSERT_TRUE(screenShows(replay.field(), "a step"));
        EXPECT_EQ(textOf(form.Label2), std::to_wstring(replay.x()));
        EXPECT_EQ(textOf(form.Label4), std::to_wstring(replay.y()));
    }
    click(form.BitBtn6);
    replay.result();
    EXPECT_TRUE(screenShows(replay.field(), "the result"));
    EXPECT_EQ(textOf(form.Label2), std::to_wstring(replay.x()));

    // Minimised and restored, the window shows the field as it was.
    ShowWindow(form.handle(), SW_MINIMIZE);
    pumpUntil([&] { return IsIconic(form.handle()) != 0; });
    ShowWindow(form.handle(), SW_RESTORE);
    pumpUntil([&] { return IsIconic(form.handle()) == 0; });
    EXPECT_TRUE(screenShows(replay.field(), "minimising and restoring"));
}

TEST_F(WindowTest, StepsBeforeAnySetUpStartAtTheOrigin)
{
    const TForm1& form = *form_;
    Replay replay;
    click(form.BitBtn2);
    replay.step(Direction::Up);
    EXPECT_EQ(textOf(form.Label2), std::wstring(L"0"));
    EXPECT_EQ(textOf(form.Label4), std::wstring(L"-1"));
    EXPECT_TRUE(screenShows(replay.field(), "\"^\" right after start-up"));

    // Above the field's corner the mark is cut on two sides, and so is what is repainted.
    pump();
    click(form.BitBtn5);
    replay.step(Direction::Right);
    EXPECT_EQ(fieldToRepaint(), onScreen(exercise::Rect{0, 0, 3, 2}));
    EXPECT_TRUE(screenShows(replay.field(), "\">\" above the corner"));
}

TEST_F(WindowTest, ArrowKeysSteerWhereverTheFocusIsOneStepPerRepeat)
{
    const TForm1& form = *form_;
    for (HWND focus : {form.BitBtn1, form.BitBtn6, form.BitBtn2}) {
        SetFocus(focus);
        for (const Arrow& arrow : arrows) {
            const std::int32_t x = X1;
            const std::int32_t y = Y1;
            // One press and four auto-repeats, then the release: five steps.
            keys({{arrow.key, true},
                  {arrow.key, true},
                  {arrow.key, true},
                  {arrow.key, true},
                  {arrow.key, true},
                  {arrow.key, false}});
            const std::int32_t dx = arrow.direction == Direction::Left ? -5
                : arrow.direction == Direction::Right                  ? 5
                                                                       : 0;
            const std::int32_t dy = arrow.direction == Direction::Up ? -5
                : arrow.direction == Direction::Down                 ? 5
                                                                     : 0;
            EXPECT_TRUE(pumpUntil([&] { return X1 == x + dx && Y1 == y + dy; }));
            // Nothing queued may add a step more.
            pump();
            EXPECT_EQ(X1, x + dx);
            EXPECT_EQ(Y1, y + dy);
            EXPECT_EQ(GetFocus(), focus);
        }
    }
    EXPECT_EQ(textOf(form.Label2), std::to_wstring(X1));
    EXPECT_EQ(textOf(form.Label4), std::to_wstring(Y1));
}

TEST_F(WindowTest, TabMovesThroughTheButtonsInOrder)
{
    TForm1& form = *form_;
    EXPECT_EQ(GetFocus(), form.BitBtn1);
    const HWND order[] = {form.BitBtn2, form.BitBtn3, form.BitBtn4, form.BitBtn5, form.BitBtn6, form.BitBtn1};
    for (const HWND next : order) {
        keys({{VK_TAB, true}, {VK_TAB, false}});
        EXPECT_TRUE(pumpUntil([&] { return GetFocus() == next; }));
    }
    // Shift+Tab goes back.
    keys({{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}});
    EXPECT_TRUE(pumpUntil([&] { return GetFocus() == form.BitBtn6; }));

    // And Space presses the button that Tab reached.
    Replay replay;
    SetFocus(form.BitBtn5);
    keys({{VK_SPACE, true}, {VK_SPACE, false}});
    replay.step(Direction::Right);
    EXPECT_TRUE(pumpUntil([&] { return X1 == 1; }));
    SetFocus(form.BitBtn6);
    keys({{VK_SPACE, true}, {VK_SPACE, false}});
    replay.result();
    EXPECT_TRUE(screenShows(replay.field(), "Space on \">\" and on \"Результат\""));
    EXPECT_EQ(X1, 1);
}

TEST_F(WindowTest, SpaceAndEnterPressTheFocusedButton)
{
    TForm1& form = *form_;
    struct Press {
        HWND TForm1::*button;
        std::int32_t dx;
        std::int32_t dy;
        // What the button's command announces at once, for the position after it; none for a step.
        std::string (*announced)(std::int32_t, std::int32_t);
    };
    const Press presses[] = {
        {&TForm1::BitBtn1, 0, 0, [](std::int32_t x, std::int32_t y) { return frontend::setUpAnnouncement(x, y, "F2"); }},
        {&TForm1::BitBtn2, 0, -1, nullptr},
        {&TForm1::BitBtn3, 0, 1, nullptr},
        {&TForm1::BitBtn4, -1, 0, nullptr},
        {&TForm1::BitBtn5, 1, 0, nullptr},
        {&TForm1::BitBtn6, 0, 0, &frontend::resultAnnouncement},
    };
    for (const WORD key : std::array<WORD, 2>{VK_SPACE, VK_RETURN}) {
        for (const Press& press : presses) {
            const HWND button = form.*press.button;
            const std::string name = utf8(textOf(button)) + (key == VK_SPACE ? " by Space" : " by Enter");
            SetFocus(button);
            pump();
            // The last announcement is forgotten; the control is there from the first on.
            if (form.spoken->announcements() != nullptr) {
                SetWindowTextW(form.spoken->announcements(), L"");
            }
            const auto announced = [&] {
                const HWND announcements = form.spoken->announcements();
                return announcements != nullptr ? textOf(announcements) : std::wstring();
            };
            const std::int32_t x = X1;
            const std::int32_t y = Y1;
            keys({{key, true}, {key, false}});
            if (press.announced != nullptr) {
                const bool said = pumpUntil([&] { return !announced().empty(); });
                EXPECT_TRUE(said) << name;
                EXPECT_EQ(utf8(announced()), press.announced(X1, Y1)) << name;
            } else {
                EXPECT_TRUE(pumpUntil([&] { return X1 == x + press.dx && Y1 == y + press.dy; })) << name;
            }
            // Once: nothing queued presses it again.
            pumpUntil([] { return false; }, 100);
            if (press.announced == nullptr) {
                EXPECT_EQ((POINT{X1, Y1}), (POINT{x + press.dx, y + press.dy})) << name;
            }
            EXPECT_EQ(GetFocus(), button) << name;
        }
    }
}

TEST_F(WindowTest, ReadOutsGrowWithTheirText)
{
    const TForm1& form = *form_;
    const SIZE before = sizeOf(form.Label2);
    X1 = INT_MIN + 1;
    Y1 = INT_MAX;
    click(form.BitBtn4);
    click(form.BitBtn3);
    pump();
    for (const auto& [readOut, background] :
         {std::pair{form.Label2, COLOR_WINDOW}, std::pair{form.Label4, COLOR_HIGHLIGHTTEXT}}) {
        EXPECT_EQ(textOf(readOut), std::wstring(L"-2147483648"));
        EXPECT_TRUE(showsItsWholeText(readOut, background));
        EXPECT_GT(sizeOf(readOut).cx, before.cx);
    }
    // Back to a short text, the label shrinks again and the window's background shows where the
    // long text was.
    const RECT wide = placeOf(form.Label2);
    X1 = 4;
    click(form.BitBtn5);
    EXPECT_EQ(textOf(form.Label2), std::wstring(L"5"));
    EXPECT_TRUE(showsItsWholeText(form.Label2, COLOR_WINDOW));
    const Colour background = systemColour(COLOR_BTNFACE);
    const RECT place = placeOf(form.Label2);
    bool cleared = false;
    pumpUntil([&] {
        const ScreenGrab window = ScreenGrab::ofClientArea(form.handle());
        cleared = true;
        for (int x = place.right; x < wide.right; ++x) {
            for (int y = wide.top; y < wide.bottom; ++y) {
                cleared = cleared && window.at(x, y) == background;
            }
        }
        return cleared;
    });
    EXPECT_TRUE(cleared);
}

// Moved to a screen of another scale, the window lays itself out again there, and back.
TEST_F(WindowTest, MovingToAnotherScaleLaysTheWindowOut)
{
    TForm1& form = *form_;
    Replay replay;
    ASSERT_TRUE(clickSetUp(replay));
    const int screenDpi = dpi();
    const SIZE readOut = sizeOf(form.Label2);
    for (const int newDpi : {screenDpi * 2, screenDpi * 3 / 2, screenDpi}) {
        const std::string at = std::to_string(newDpi) + " DPI";
        movedToDpi = newDpi;
        // As Windows does: the frame for the new scale, at the window's place.
        RECT frame{0, 0, scaled(layout::window.width), scaled(layout::window.height)};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(form.handle(), GWL_STYLE)), FALSE, 0);
        RECT place{};
        GetWindowRect(form.handle(), &place);
        OffsetRect(&frame, place.left - frame.left, place.top - frame.top);
        SendMessageW(form.handle(), 0x02E0, MAKEWPARAM(newDpi, newDpi), reinterpret_cast<LPARAM>(&frame));
        pump();
        RECT client{};
        GetClientRect(form.handle(), &client);
        EXPECT_EQ(client, scaled(RECT{0, 0, layout::window.width, layout::window.height})) << at;
        EXPECT_EQ(placeOf(form.BitBtn1), scaled(layoutBox(inLayout(L"BitBtn1")))) << at;
        EXPECT_EQ(placeOf(form.BitBtn6), scaled(layoutBox(inLayout(L"BitBtn6")))) << at;
        EXPECT_EQ(placeOf(form.Image1->handle()), fieldWindow()) << at;
        const RECT label = placeOf(form.Label4);
        const layout::Control& label4 = inLayout(L"Label4");
        EXPECT_EQ((POINT{label.left, label.top}), (POINT{scaled(label4.left), scaled(label4.top)})) << at;
        // The read-outs' font follows the scale, and the label its text.
        const SIZE grown = sizeOf(form.Label2);
        EXPECT_LE(std::abs(grown.cy - MulDiv(readOut.cy, newDpi, screenDpi)), 2)
            << at << ": read-out " << testing::PrintToString(grown);
        EXPECT_TRUE(screenShows(replay.field(), "the move to " + at));
    }
    movedToDpi = 0;
    EXPECT_EQ(sizeOf(form.Label2), readOut);
}

// A DPI that no screen has, as a faulty driver or another program may send, changes nothing: the
// window keeps its scale, its frame and every control's place and font.
TEST_F(WindowTest, AScaleThatNoScreenHasIsIgnored)
{
    TForm1& form = *form_;
    Replay replay;
    ASSERT_TRUE(clickSetUp(replay));
    const auto layoutNow = [&] {
        std::vector<RECT> places{placeOf(form.handle())};
        RECT client{};
        GetClientRect(form.handle(), &client);
        places.push_back(client);
        for (HWND child = GetWindow(form.handle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            places.push_back(placeOf(child));
        }
        return places;
    };
    const std::vector<RECT> before = layoutNow();
    for (const int absurd : {0, 1, 23, 2881, 65535}) {
        const std::string at = std::to_string(absurd) + " DPI";
        // The frame such a scale would give, at the window's place.
        RECT frame{0, 0, MulDiv(layout::window.width, absurd, 96), MulDiv(layout::window.height, absurd, 96)};
        RECT place{};
        GetWindowRect(form.handle(), &place);
        OffsetRect(&frame, place.left, place.top);
        SendMessageW(form.handle(), 0x02E0, MAKEWPARAM(absurd, absurd), reinterpret_cast<LPARAM>(&frame));
        pump();
        EXPECT_EQ(layoutNow(), before) << at;
        EXPECT_TRUE(screenShows(replay.field(), "a message of " + at));
    }
}

TEST_F(WindowTest, ResizingMovesNothing)
{
    TForm1& form = *form_;
    const RECT field = placeOf(form.Image1->handle());
    const RECT result = placeOf(form.BitBtn6);
    const RECT readOut = placeOf(form.Label4);
    for (const SIZE size : {SIZE{900, 700}, SIZE{300, 200}}) {
        SetWindowPos(form.handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        pump();
        EXPECT_EQ(sizeOf(form.handle()), size);
        EXPECT_EQ(placeOf(form.Image1->handle()), field);
        EXPECT_EQ(placeOf(form.BitBtn6), result);
        EXPECT_EQ(placeOf(form.Label4), readOut);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // DPI aware through the program's own manifest, which this test carries too.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    testing::InitGoogleTest(&argc, argv);
    int first = 1;
    if (argc >= 3 && std::string_view(argv[1]) == "--dpi") {
        const int expected = std::atoi(argv[2]);
        if (dpi() != expected) {
            std::printf("the screen has %d DPI, not %d: no case runs\n", dpi(), expected);
            CoUninitialize();
            return 1;
        }
        first = 3;
    }
    // The cases by the names that CTest runs them by.
    constexpr std::pair<std::string_view, std::string_view> cases[] = {
        {"window", "WindowHasItsCaptionSizeAndPlace"},
        {"controls", "ControlsSitWhereTheLayoutPutsThem"},
        {"labels", "LabelsFitTheirTextAndHaveTheirBackgrounds"},
        {"accessibility", "ControlsHaveAccessibleNamesAndToolTips"},
        {"empty_field", "FieldIsEmptyUntilTheFirstCommand"},
        {"commands", "SetUpStepsAndResultShowTheExercisesField"},
        {"steps_first", "StepsBeforeAnySetUpStartAtTheOrigin"},
        {"arrow_keys", "ArrowKeysSteerWhereverTheFocusIsOneStepPerRepeat"},
        {"tab_and_space", "TabMovesThroughTheButtonsInOrder"},
        {"space_and_enter", "SpaceAndEnterPressTheFocusedButton"},
        {"label_growth", "ReadOutsGrowWithTheirText"},
        {"resizing", "ResizingMovesNothing"},
        {"dpi_change", "MovingToAnotherScaleLaysTheWindowOut"},
        {"absurd_dpi", "AScaleThatNoScreenHasIsIgnored"},
    };
    std::string filter;
    for (int i = first; i < argc; ++i) {
        const auto named = std::find_if(std::begin(cases), std::end(cases),
                                        [&](const auto& c) { return c.first == argv[i]; });
        if (named == std::end(cases)) {
            std::printf("no such case: %s\n", argv[i]);
            CoUninitialize();
            return 1;
        }
        filter += (filter.empty() ? "WindowTest." : ":WindowTest.") + std::string(named->second);
    }
    if (!filter.empty()) {
        GTEST_FLAG_SET(filter, filter);
    }
    const int failed = RUN_ALL_TESTS();
    CoUninitialize();
    return failed;
}
