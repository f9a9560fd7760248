#include "spoken_feedback.h"

#include "accessible_name.h"
#include "wide_text.h"

#include <oleacc.h>

#include <chrono>

namespace {

using Clock = frontend::Narration::Clock;

} // namespace

SpokenFeedback::SpokenFeedback(HWND window, HWND field)
    : window_(window)
    , field_(field)
    , announcer_(window)
{
    setAccessibleRole(field_, ROLE_SYSTEM_GRAPHIC);
    // Worked out only when a client reads it: a step costs nothing more when nobody does.
    descriptionChanged_
        = setAccessibleDescription(field_, [this] { return wideFromUtf8(narration_.fieldDescription()); });
}

SpokenFeedback::~SpokenFeedback()
{
    if (timing_ && IsWindow(window_)) {
        KillTimer(window_, timerId);
    }
}

void SpokenFeedback::commandRan(frontend::Command command, const frontend::Shown& shown)
{
    const std::string now = narration_.commandRan(command, shown.x, shown.y, Clock::now());
    descriptionChanged_();
    if (!now.empty()) {
        announcer_.say(now);
    }
    // One timer for a whole burst: setting it again at every step would cost each step a call into
    // the system. When it fires too early it is set for the rest of the pause.
    if (!timing_) {
        announceDue();
    }
}

void SpokenFeedback::arrowHeld(bool held)
{
    narration_.arrowHeld(held, Clock::now());
    if (!held) {
        announceDue();
    }
}

void SpokenFeedback::announceDue()
{
    const std::string text = narration_.takeDue(Clock::now());
    if (!text.empty()) {
        announcer_.say(text);
    }
    const auto due = narration_.due();
    if (!due) {
        if (timing_) {
            KillTimer(window_, timerId);
            timing_ = false;
        }
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
    timing_ = SetTimer(window_, timerId,
                       static_cast<UINT>(wait > USER_TIMER_MINIMUM ? wait : USER_TIMER_MINIMUM), nullptr)
        != 0;
}
