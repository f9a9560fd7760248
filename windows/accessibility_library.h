#pragma once

#include <oleacc.h>
#include <windows.h>

// The accessibility and COM functions, loaded from the system's own folder on first use: a
// program that nobody inspects does not pay for loading them at every start.
struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&CoInitializeEx) coInitializeEx = nullptr;
    decltype(&CoCreateInstance) coCreateInstance = nullptr;
    decltype(&CoUninitialize) coUninitialize = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;
    decltype(&SysFreeString) sysFreeString = nullptr;
    bool loaded = false;
    bool comStarted = false;
};

// The functions, loaded on the window's thread and COM started there; null when the system
// lacks one of them. Without load, only what an earlier call has loaded.
AccessibilityLibrary* accessibilityLibrary(bool load = true);

// A DLL from the system's own folder only: one of the same name beside the program is never
// loaded. Null when the system has no such DLL.
HMODULE loadSystemLibrary(const wchar_t* name);

// Whether the library has the function; GetProcAddress returns every function as one generic
// type, and the cast restores its own.
template <typename Function>
bool findFunction(Function& function, HMODULE library, const char* name)
{
    function = library != nullptr
        ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
        : nullptr;
    return function != nullptr;
}
