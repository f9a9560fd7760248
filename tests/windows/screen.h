#pragma once

// What the screen shows, read back through GDI: the pixels a user sees, not the program's own
// idea of them.

#include "exercise/colour.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class ScreenGrab final {
public:
    // The client area of a window as the screen shows it now.
    static ScreenGrab ofClientArea(HWND window);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] exercise::Colour at(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_; // 0x00RRGGBB, top row first
};

[[nodiscard]] exercise::Colour systemColour(int index);
