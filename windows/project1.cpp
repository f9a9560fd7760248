#include "screen_scale.h"
#include "unit1.h"

#include <commctrl.h>
#include <objbase.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand)
{
    // Declared before any window exists: the layout is then scaled by the program, not stretched
    // by the system.
    SetProcessDPIAware();
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    // Accessibility clients reach the controls' accessible objects through COM.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    MSG message{};
    {
        TForm1 form(ScreenScale::ofScreen());
        Form1 = &form;
        form.show(showCommand);
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!form.translateKeys(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        Form1 = nullptr;
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    // The quit message of a closed window carries 0.
    return static_cast<int>(message.wParam);
}
