#include "text_ink.h"

#include <cstdint>

namespace {

void widen(RECT& box, int x, int y)
{
    if (IsRectEmpty(&box)) {
        box = {x, y, x + 1, y + 1};
        return;
    }
    box = {x < box.left ? x : box.left, y < box.top ? y : box.top, x >= box.right ? x + 1 : box.right,
           y >= box.bottom ? y + 1 : box.bottom};
}

} // namespace

DrawnText drawnInDefaultFont(const std::wstring& text)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    const HGDIOBJ previousFont = SelectObject(memory, font);
    constexpr UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    RECT cell{};
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &cell, format | DT_CALCRECT);

    // Room on every side for letters that reach out of their cell.
    const int margin = cell.bottom - cell.top + 8;
    const int width = cell.right - cell.left + 2 * margin;
    const int height = cell.bottom - cell.top + 2 * margin;
    BITMAPINFO bitmapFormat{};
    bitmapFormat.bmiHeader.biSize = sizeof bitmapFormat.bmiHeader;
    bitmapFormat.bmiHeader.biWidth = width;
    bitmapFormat.bmiHeader.biHeight = -height;
    bitmapFormat.bmiHeader.biPlanes = 1;
    bitmapFormat.bmiHeader.biBitCount = 32;
    bitmapFormat.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &bitmapFormat, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousBitmap = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, width, height, WHITENESS);
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    RECT at{margin, margin, margin + cell.right - cell.left, margin + cell.bottom - cell.top};
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &at, format | DT_NOCLIP);
    GdiFlush();

    DrawnText drawn{{cell.right - cell.left, cell.bottom - cell.top}, {}};
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if ((pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width)
                        + static_cast<std::size_t>(x)]
                 & 0xFFFFFFU)
                != 0xFFFFFFU) {
                widen(drawn.ink, x - margin, y - margin);
            }
        }
    }
    SelectObject(memory, previousBitmap);
    DeleteObject(bitmap);
    SelectObject(memory, previousFont);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return drawn;
}

RECT inkOf(const ScreenGrab& shown, exercise::Colour background)
{
    RECT ink{};
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (!(shown.at(x, y) == background)) {
                widen(ink, x, y);
            }
        }
    }
    return ink;
}
