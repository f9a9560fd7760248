#include "announcer.h"

#include "accessible_name.h"
#include "frontend/spoken.h"
#include "uia_notification.h"
#include "wide_text.h"

#include <commctrl.h>

#include <utility>

namespace {

constexpr UINT_PTR subclassId = 2;
constexpr UINT_PTR pauseTimer = 1;
// Windows 8's live-region event, which the headers for Windows 7 do not have. Earlier systems
// ignore it.
constexpr DWORD liveRegionChanged = 0x8019;
constexpr auto pause = static_cast<DWORD>(frontend::stepAnnouncementPause.count());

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
    SetWindowSubclass(region_, &Announcer::regionProc, subclassId, reinterpret_cast<DWORD_PTR>(this));
    return true;
}

Announcer::~Announcer()
{
    if (IsWindow(region_)) {
        KillTimer(region_, pauseTimer);
        RemoveWindowSubclass(region_, &Announcer::regionProc, subclassId);
    }
}

void Announcer::say(const std::string& utf8)
{
    waiting_.clear();
    if (region_ != nullptr && timing_) {
        KillTimer(region_, pauseTimer);
        timing_ = false;
    }
    speak(utf8);
}

void Announcer::pauseTimerFired()
{
    const DWORD waited = GetTickCount() - lastAsked_;
    if (waited < pause) {
        SetTimer(region_, pauseTimer, pause - waited, nullptr);
        return;
    }
    KillTimer(region_, pauseTimer);
    timing_ = false;
    const std::string text = std::move(waiting_);
    waiting_.clear();
    speak(text);
}

void Announcer::sayAfterPause(std::string utf8)
{
    waiting_ = std::move(utf8);
    lastAsked_ = GetTickCount();
    // One timer for a whole burst: setting it again at every step would cost each step a call
    // into the system. When it fires too early it is set for the rest of the pause.
    if (!timing_ && madeRegion()) {
        timing_ = SetTimer(region_, pauseTimer, pause, nullptr) != 0;
    }
}

void Announcer::speak(const std::string& utf8)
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
    auto* announcer = reinterpret_cast<Announcer*>(data);
    switch (message) {
    case WM_TIMER:
        if (wParam == pauseTimer) {
            announcer->pauseTimerFired();
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(region, &Announcer::regionProc, subclassId);
        announcer->region_ = nullptr;
        announcer->parent_ = nullptr;
        announcer->timing_ = false;
        break;
    default:
        break;
    }
    return DefSubclassProc(region, message, wParam, lParam);
}
