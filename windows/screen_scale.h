#pragma once

#include <windows.h>

// How the window maps the layout's pixels, which are meant at 96 dots per inch, to the screen's.
// The program is DPI aware, so Windows does not stretch it: the layout is scaled here instead.
class ScreenScale final {
public:
    // The screen's scale as the process sees it.
    static ScreenScale ofScreen();
    explicit ScreenScale(int dpi);

    [[nodiscard]] int dpi() const { return dpi_; }
    // A layout length or coordinate on the screen.
    [[nodiscard]] int toScreen(int layoutPixels) const;
    [[nodiscard]] RECT toScreen(const RECT& layoutBox) const;
    // How many screen pixels across each field pixel takes: the largest whole number not above the
    // scale, at least one, so that every field pixel shows as a solid square block. A scale within
    // 1/64 below a whole number counts as that number, which absorbs a DPI rounded down.
    [[nodiscard]] int fieldBlock() const { return fieldBlock_; }

private:
    int dpi_;
    int fieldBlock_;
};
