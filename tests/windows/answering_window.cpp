// The floor under Wine of a window whose controls answer accessibility clients themselves: a bare
// window whose buttons answer WM_GETOBJECT as the program's controls do, with the system's
// standard object for each question, made for it and handed over through LresultFromObject, and
// nothing of the program's own. What a client's requests cost it is what the system's
// marshalling of an object costs.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <initializer_list>

namespace {

LRESULT CALLBACK answerWithStandardObject(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR /*data*/)
{
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&standard)))) {
            const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, standard);
            standard->Release();
            return answer;
        }
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand)
{
    // The objects handed out live in the window's thread, as the program's do.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"AnsweringWindow";
    RegisterClassExW(&windowClass);
    const HWND window = CreateWindowExW(0, L"AnsweringWindow", L"Answering window", WS_OVERLAPPEDWINDOW, 100,
                                        100, 520, 200, nullptr, nullptr, instance, nullptr);
    const wchar_t* const captions[] = {L"^", L"V", L"<", L">"};
    int left = 20;
    for (const wchar_t* caption : captions) {
        const HWND button = CreateWindowExW(0, WC_BUTTONW, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP, left,
                                            20, 40, 32, window, nullptr, instance, nullptr);
        SetWindowSubclass(button, &answerWithStandardObject, 1, 0);
        left += 60;
    }
    // And controls that leave their requests to the system, as the program's read-outs do.
    for (const wchar_t* text : {L"Label2", L"Label4"}) {
        CreateWindowExW(0, WC_STATICW, text, WS_CHILD | WS_VISIBLE, left, 20, 40, 16, window, nullptr,
                        instance, nullptr);
        left += 60;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return 0;
}
