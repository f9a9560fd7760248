#include "spoken_feedback.h"

#include "accessible_name.h"
#include "frontend/control_description.h"
#include "wide_text.h"

#include <oleacc.h>

#include <utility>

SpokenFeedback::SpokenFeedback(HWND window, HWND field, std::function<std::string()> describeField,
                               std::function<std::string()> place,
                               const std::vector<PlaceDescribed>& described)
    : place_(std::move(place))
    , announcer_(window)
{
    setAccessibleRole(field, ROLE_SYSTEM_GRAPHIC);
    // Worked out only when a client reads it: a step costs nothing more when nobody does.
    descriptionChanged_ = setAccessibleDescription(
        field, [describe = std::move(describeField)] { return wideFromUtf8(describe()); });
    // Worked out when the clients are told of the steps, and changed quietly: a screen reader
    // would speak the focused button's new description after the announcement of the same place.
    described_.reserve(described.size());
    for (const PlaceDescribed& control : described) {
        described_.push_back({utf8FromWide(control.hint), {}, {}});
    }
    describePlace();
    for (std::size_t i = 0; i < described.size(); ++i) {
        described_[i].changed = setAccessibleDescription(
            described[i].control, [this, i] { return described_[i].description; }, DescriptionChange::Quiet);
    }
}

void SpokenFeedback::describePlace()
{
    const std::string place = place_();
    for (Described& control : described_) {
        control.description = wideFromUtf8(frontend::placeDescription(place, control.hint));
    }
}

void SpokenFeedback::say(const std::string& text)
{
    announcer_.say(text);
}

void SpokenFeedback::fieldChanged()
{
    descriptionChanged_();
    describePlace();
    for (const Described& control : described_) {
        control.changed();
    }
}
