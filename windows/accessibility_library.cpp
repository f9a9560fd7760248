#include "accessibility_library.h"

HMODULE loadSystemLibrary(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenW(name) >= MAX_PATH) {
        return nullptr;
    }
    path[length] = L'\\';
    lstrcpyW(path + length + 1, name);
    return LoadLibraryW(path);
}

AccessibilityLibrary* accessibilityLibrary(bool load)
{
    static AccessibilityLibrary functions;
    static bool tried = false;
    if (!tried && load) {
        tried = true;
        const HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
        const HMODULE ole32 = loadSystemLibrary(L"ole32.dll");
        const HMODULE oleaut32 = loadSystemLibrary(L"oleaut32.dll");
        functions.loaded
            = findFunction(functions.createStdAccessibleObject, oleacc, "CreateStdAccessibleObject")
            && findFunction(functions.lresultFromObject, oleacc, "LresultFromObject")
            && findFunction(functions.coInitializeEx, ole32, "CoInitializeEx")
            && findFunction(functions.coCreateInstance, ole32, "CoCreateInstance")
            && findFunction(functions.coUninitialize, ole32, "CoUninitialize")
            && findFunction(functions.sysAllocString, oleaut32, "SysAllocString")
            && findFunction(functions.sysFreeString, oleaut32, "SysFreeString");
        if (functions.loaded) {
            // The objects handed out live in this thread, the window's.
            functions.comStarted = SUCCEEDED(functions.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        }
    }
    return functions.loaded ? &functions : nullptr;
}
