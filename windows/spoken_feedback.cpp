#include "spoken_feedback.h"

#include "accessible_name.h"
#include "frontend/spoken.h"
#include "wide_text.h"

#include <oleacc.h>

SpokenFeedback::SpokenFeedback(HWND window, HWND field)
    : field_(field)
    , announcer_(window)
{
    setAccessibleRole(field_, ROLE_SYSTEM_GRAPHIC);
    // Worked out only when a client reads it: a step costs nothing more when nobody does.
    descriptionChanged_
        = setAccessibleDescription(field_, [this] { return wideFromUtf8(summary_.description()); });
}

void SpokenFeedback::setUp(std::int32_t x, std::int32_t y)
{
    summary_.setUp(x, y);
    descriptionChanged_();
    announcer_.say(frontend::setUpAnnouncement(x, y));
}

void SpokenFeedback::stepped(std::int32_t x, std::int32_t y)
{
    summary_.stepped(x, y);
    descriptionChanged_();
    announcer_.sayAfterPause(frontend::stepAnnouncement(x, y));
}

void SpokenFeedback::markedResult(std::int32_t x, std::int32_t y)
{
    summary_.markedResult(x, y);
    descriptionChanged_();
    announcer_.say(frontend::resultAnnouncement(x, y));
}
