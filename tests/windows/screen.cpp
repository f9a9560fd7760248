#include "screen.h"

#include <cstring>

ScreenGrab ScreenGrab::ofClientArea(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ScreenGrab grab;
    grab.width_ = client.right - client.left;
    grab.height_ = client.bottom - client.top;
    if (grab.width_ <= 0 || grab.height_ <= 0) {
        return grab;
    }
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = grab.width_;
    format.bmiHeader.biHeight = -grab.height_;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, grab.width_, grab.height_, screen, client.left, client.top, SRCCOPY | CAPTUREBLT);
    GdiFlush();
    grab.pixels_.resize(static_cast<std::size_t>(grab.width_) * static_cast<std::size_t>(grab.height_));
    std::memcpy(grab.pixels_.data(), bits, grab.pixels_.size() * sizeof(std::uint32_t));
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return grab;
}

exercise::Colour ScreenGrab::at(int x, int y) const
{
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_)
                                    + static_cast<std::size_t>(x)];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
            static_cast<std::uint8_t>(p)};
}

exercise::Colour systemColour(int index)
{
    const COLORREF c = GetSysColor(index);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}
