#include "screen_scale.h"

#include <algorithm>

namespace {

constexpr int layoutDpi = USER_DEFAULT_SCREEN_DPI;

} // namespace

ScreenScale ScreenScale::ofScreen()
{
    const HDC screen = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ScreenScale(screenDpi);
}

ScreenScale::ScreenScale(int dpi)
    : dpi_(std::max(dpi, 1))
{
}

int ScreenScale::toScreen(int layoutPixels) const
{
    return MulDiv(layoutPixels, dpi_, layoutDpi);
}

RECT ScreenScale::toScreen(const RECT& layoutBox) const
{
    return {toScreen(layoutBox.left), toScreen(layoutBox.top), toScreen(layoutBox.right),
            toScreen(layoutBox.bottom)};
}
