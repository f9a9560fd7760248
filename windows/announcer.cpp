#include "announcer.h"

#include "accessible_name.h"
#include "uia_notification.h"
#include "wide_text.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR subclassId = 2;
// Windows 8's live-region event, which the headers for Windows 7 do not have. Earlier systems
// ignore it.
constexpr DWORD liveRegionChanged = 0x8019;

} // namespace

Announcer::Announcer(HWND parent)
    : parent_(parent)
{
}

bool Announcer::madeRegion()
{
    if (region_ != nullptr || parent_ == nullptr) {
        return region_ != nullptr;
    }
    // Made for the first announcement, not with the window: under Wine a control more costs the
    // start-up a few milliseconds.
    region_ = CreateWindowExW(0, WC_STATICW, L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                              parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (region_ == nullptr) {
        parent_ = nullptr;
        return false;
    }
    setLiveRegion(region_);
    // Told when the window takes the region with it.
    SetWindowSubclass(region_, &Announcer::regionProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

Announcer::~Announcer()
{
    if (IsWindow(region_)) {
        RemoveWindowSubclass(region_, &Announcer::regionProc, subclassId);
    }
}

void Announcer::say(const std::string& utf8)
{
    if (!madeRegion()) {
        return;
    }
    const std::wstring text = wideFromUtf8(utf8);
    // The region's name is always the last announcement, for a screen reader that reviews the
    // window later.
    SetWindowTextW(region_, text.c_str());
    if (!raiseUiaNotification(region_, text)) {
        NotifyWinEvent(liveRegionChanged, region_, OBJID_CLIENT, CHILDID_SELF);
    }
}

LRESULT CALLBACK Announcer::regionProc(HWND region, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR /*id*/, DWORD_PTR data)
{
    if (message == WM_NCDESTROY) {
        auto* announcer = reinterpret_cast<Announcer*>(data);
        RemoveWindowSubclass(region, &Announcer::regionProc, subclassId);
        announcer->region_ = nullptr;
        announcer->parent_ = nullptr;
    }
    return DefSubclassProc(region, message, wParam, lParam);
}
