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
    // Screen pixels per layout pixel.
    [[nodiscard]] double factor() const { return dpi_ / static_cast<double>(USER_DEFAULT_SCREEN_DPI); }

private:
    int dpi_;
};
