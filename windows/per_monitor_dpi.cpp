#include "per_monitor_dpi.h"

namespace perMonitorDpi {

namespace {

// SystemParametersInfoForDpi, Windows 10 1607 and later.
using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

ParametersForDpi parametersForDpi()
{
    static const auto function = reinterpret_cast<ParametersForDpi>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    return function;
}

int systemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

int changedDpi(WPARAM wParam)
{
    constexpr int lowest = 96 / 4;
    constexpr int highest = 96 * 30;
    const int dpi = HIWORD(wParam);
    return dpi >= lowest && dpi <= highest ? dpi : 0;
}

HFONT messageFont(int dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (const ParametersForDpi forDpi = parametersForDpi(); forDpi != nullptr
        && forDpi(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, static_cast<UINT>(dpi))) {
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }
    // Older systems give the font at the system's scale only; its height scales as the layout does.
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        return nullptr;
    }
    if (const int system = systemDpi(); system > 0 && system != dpi) {
        metrics.lfMessageFont.lfHeight = MulDiv(metrics.lfMessageFont.lfHeight, dpi, system);
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

} // namespace perMonitorDpi
