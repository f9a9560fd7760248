#pragma once

#include "exercise/field.h"
#include "screen_scale.h"

#include <windows.h>

#include <cstdint>
#include <vector>

// The child window that shows the exercise's field at its top-left corner, each field pixel as a
// block of the screen scale's whole-number size. It paints only its invalid area, straight from a
// device-independent copy of the raster. Until the field's surface exists it paints nothing, so
// the window's background shows.
class FieldView final {
public:
    FieldView(HWND parent, const RECT& layoutBox, const ScreenScale& scale);
    ~FieldView();

    FieldView(const FieldView&) = delete;
    FieldView& operator=(const FieldView&) = delete;

    [[nodiscard]] HWND handle() const { return window_; }
    [[nodiscard]] exercise::Field& field() { return field_; }

    // Takes over the box of field pixels that a command changed and schedules a repaint of that
    // box alone.
    void showChanged(const exercise::Rect& changed);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    exercise::Field field_;
    int block_;
    // The raster as GDI takes it: blue, green, red, bottom row first.
    std::vector<std::uint8_t> dib_;
    HWND window_ = nullptr;
};
