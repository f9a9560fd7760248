#include "uia_notification.h"

#include "accessibility_library.h"

namespace {

// The declarations of uiautomationcore.h that the headers for Windows 7 lack. The provider is
// only passed on, so it is taken as the COM object it is.
enum NotificationKind { NotificationKind_ActionCompleted = 2 };
enum NotificationProcessing { NotificationProcessing_ImportantMostRecent = 1 };
using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
using ClientsAreListening = BOOL(WINAPI*)();

struct UiaFunctions {
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
    ClientsAreListening clientsAreListening = nullptr;
};

const UiaFunctions* uiaFunctions()
{
    static const UiaFunctions* loaded = [] {
        static UiaFunctions functions;
        const HMODULE core = loadSystemLibrary(L"uiautomationcore.dll");
        const bool found = findFunction(functions.hostProviderFromHwnd, core, "UiaHostProviderFromHwnd")
            && findFunction(functions.raiseNotificationEvent, core, "UiaRaiseNotificationEvent")
            && findFunction(functions.clientsAreListening, core, "UiaClientsAreListening");
        return found ? &functions : nullptr;
    }();
    return loaded;
}

} // namespace

bool raiseUiaNotification(HWND source, const std::wstring& text)
{
    const UiaFunctions* uia = uiaFunctions();
    const AccessibilityLibrary* com = uia != nullptr ? accessibilityLibrary() : nullptr;
    if (com == nullptr) {
        return false;
    }
    // With no client of UI Automation the notification would reach nobody, while a client of
    // WinEvents alone still hears the live region.
    if (!uia->clientsAreListening()) {
        return false;
    }
    IUnknown* provider = nullptr;
    if (FAILED(uia->hostProviderFromHwnd(source, &provider)) || provider == nullptr) {
        return false;
    }
    // One activity for every announcement: a newer position replaces one not yet spoken.
    const BSTR display = com->sysAllocString(text.c_str());
    const BSTR activity = com->sysAllocString(L"Project1.Position");
    uia->raiseNotificationEvent(provider, NotificationKind_ActionCompleted,
                                NotificationProcessing_ImportantMostRecent, display, activity);
    com->sysFreeString(activity);
    com->sysFreeString(display);
    provider->Release();
    return true;
}
