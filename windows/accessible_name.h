#pragma once

#include <windows.h>

// Gives a control the name that screen readers announce, apart from its caption: "^" is shown,
// "Вверх" is said. The control answers accessibility clients (WM_GETOBJECT) with its standard
// accessible object under the new name, and the name is also set as a dynamic annotation, which
// the system's UI Automation proxies read. The text must outlive the control. The accessibility
// libraries and COM are loaded when the first client asks, on the window's thread.
void setAccessibleName(HWND control, const wchar_t* name);

// Ends COM on the window's thread if a client's question started it; after the last window.
void releaseAccessibility();
