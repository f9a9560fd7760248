#include "spoken_feedback.h"

#include "accessible_name.h"
#include "wide_text.h"

#include <oleacc.h>

#include <utility>

SpokenFeedback::SpokenFeedback(HWND window, HWND field, std::function<std::string()> describeField)
    : announcer_(window)
{
    setAccessibleRole(field, ROLE_SYSTEM_GRAPHIC);
    // Worked out only when a client reads it: a step costs nothing more when nobody does.
    descriptionChanged_ = setAccessibleDescription(
        field, [describe = std::move(describeField)] { return wideFromUtf8(describe()); });
}

void SpokenFeedback::say(const std::string& text)
{
    announcer_.say(text);
}

void SpokenFeedback::fieldChanged()
{
    descriptionChanged_();
}
