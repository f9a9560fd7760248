#pragma once

#include <windows.h>

// Per-monitor scaling, which Windows 8.1 and 10 added. Its functions are looked up at run time,
// so that the program still starts on Vista and 7, where every window has the system's scale.
namespace perMonitorDpi {

// WM_DPICHANGED, which headers for Vista leave out: the window has moved to a screen of another
// scale. The new DPI is in the high word of wParam; lParam points at the frame Windows suggests.
constexpr UINT changedMessage = 0x02E0;

// The DPI that WM_DPICHANGED gives, or 0 for one that no screen has: below a quarter of the
// standard 96 or above thirty times it. The system's own scales end at 500 %; a message with 0
// or some other absurd value (a faulty driver's, another program's) would lay the window out at
// a pixel or at sizes beyond the 16 bits that window messages carry coordinates in, and is
// ignored.
[[nodiscard]] int changedDpi(WPARAM wParam);

// The system's message font, the window's default font, at the given DPI.
[[nodiscard]] HFONT messageFont(int dpi);

} // namespace perMonitorDpi
