#include "frontend/narration.h"

#include "frontend/spoken.h"

namespace frontend {

std::string Narration::commandRan(Command command, std::int32_t x, std::int32_t y, Clock::time_point now)
{
    switch (command) {
    case Command::SetUp:
        summary_.setUp(x, y);
        stepUnsaid_ = false;
        return setUpAnnouncement(x, y, whereKey_);
    case Command::Result:
        summary_.markedResult(x, y);
        stepUnsaid_ = false;
        return resultAnnouncement(x, y);
    case Command::StepUp:
    case Command::StepDown:
    case Command::StepLeft:
    case Command::StepRight:
        break;
    }
    // A held key steps some thirty times a second: only the position where the steps pause is
    // worth saying.
    summary_.stepped(x, y);
    stepUnsaid_ = true;
    lastStep_ = now;
    x_ = x;
    y_ = y;
    return {};
}

void Narration::nameWhereKey(const std::string& name)
{
    whereKey_ = name;
    summary_.nameWhereKey(name);
}

std::string Narration::where()
{
    stepUnsaid_ = false;
    return place();
}

std::string Narration::place() const
{
    std::string place = summary_.place();
    return place.empty() ? nothingPlacedAnnouncement() : place;
}

void Narration::arrowHeld(bool held, Clock::time_point now)
{
    if (arrowHeld_ && !held) {
        lastStep_ = now;
    }
    arrowHeld_ = held;
}

std::optional<Narration::Clock::time_point> Narration::due() const
{
    if (!stepUnsaid_ || arrowHeld_) {
        return std::nullopt;
    }
    return lastStep_ + stepAnnouncementPause;
}

std::string Narration::takeDue(Clock::time_point now)
{
    const auto dueAt = due();
    if (!dueAt || now < *dueAt) {
        return {};
    }
    stepUnsaid_ = false;
    return stepAnnouncement(x_, y_);
}

} // namespace frontend
