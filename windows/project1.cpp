#include "accessible_name.h"
#include "screen_scale.h"
#include "unit1.h"

#include <commctrl.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int showCommand)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                        ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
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
    releaseAccessibility();
    // The quit message of a closed window carries 0.
    return static_cast<int>(message.wParam);
}
