#pragma once

#include "exercise/field.h"
#include "field_edge.h"
#include "screen_scale.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

// The child window that shows the exercise's field. The window is the field's box of the layout,
// scaled as the rest of the window is; inside it each field pixel is a solid block of the screen
// scale's whole-number size, and that square is centred in the box, the window's background
// around it (frontend/field_geometry.h). Where the square is larger than the box, at a scale just
// below a whole number, the window grows to the square. No field pixel is ever blended, resampled
// or cut. It paints only its invalid area,
// straight from a device-independent copy of the raster. Until the field's surface exists it paints
// nothing, so the window's background shows.
class FieldView final {
public:
    FieldView(HWND parent, const RECT& layoutBox, const ScreenScale& scale);
    ~FieldView();

    FieldView(const FieldView&) = delete;
    FieldView& operator=(const FieldView&) = delete;

    [[nodiscard]] HWND handle() const { return window_; }
    [[nodiscard]] exercise::Field& field() { return field_; }

    // Where the square of field pixels starts in the window, and how large each field pixel is.
    [[nodiscard]] POINT fieldOrigin() const { return origin_; }
    [[nodiscard]] int fieldBlock() const { return block_; }

    // Fits the window to the field's box at a new scale, as when the window moves to a screen of
    // another scale, and repaints it.
    void place(const RECT& layoutBox, const ScreenScale& scale);

    // Takes over the box of field pixels that a command changed and schedules a repaint of that
    // box alone.
    void showChanged(const exercise::Rect& changed);

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    void eraseAroundField(HDC dc) const;
    [[nodiscard]] RECT onScreen(int left, int top, int right, int bottom) const;

    exercise::Field field_;
    // A window of its own beside the field's, shaped to the frame alone, so that it overlaps nothing.
    FieldEdge edge_;
    int block_ = 1;
    POINT origin_{};
    // The field's edge around the square, in this window.
    std::array<RECT, 4> frame_{};
    // The raster as GDI takes it: blue, green, red, bottom row first.
    std::vector<std::uint8_t> dib_;
    HWND window_ = nullptr;
};
