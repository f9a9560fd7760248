#pragma once

#include <windows.h>

// Per-monitor scaling, which Windows 8.1 and 10 added. Its functions are looked up at run time,
// so that the program still starts on Vista and 7, where every window has the system's scale.
namespace perMonitorDpi {

// WM_DPICHANGED, which headers for Vista leave out: the window has moved to a screen of another
// scale. The new DPI is in the high word of wParam; lParam points at the frame Windows suggests.
constexpr UINT changedMessage = 0x02E0;

// The system's message font, the window's default font, at the given DPI.
[[nodiscard]] HFONT messageFont(int dpi);

} // namespace perMonitorDpi
