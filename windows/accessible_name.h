#pragma once

#include <windows.h>

// Gives a control the name that screen readers announce, apart from its caption: "^" is shown,
// "Вверх" is said. The control answers accessibility clients (WM_GETOBJECT) with its standard
// accessible object under the new name, and the name is also set as a dynamic annotation, which
// the system's UI Automation proxies read. The text must outlive the control.
void setAccessibleName(HWND control, const wchar_t* name);
