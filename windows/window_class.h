#pragma once

#include <windows.h>

// A window class of this program's own, with the arrow cursor, registered once by its first
// window. The background is a system colour's number plus one, the form that takes the colour
// itself rather than a brush, which Wine replaces when the colours change; 0 for none.
[[nodiscard]] inline ATOM registerWindowClass(const wchar_t* name, WNDPROC windowProc, int background = 0)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground
        = background != 0 ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background)) : nullptr;
    windowClass.lpszClassName = name;
    return RegisterClassExW(&windowClass);
}
