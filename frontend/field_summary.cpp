#include "frontend/field_summary.h"

#include "exercise/target.h"
#include "frontend/spoken.h"

namespace frontend {

namespace {

bool within(std::int64_t value, std::int64_t first, std::int64_t end)
{
    return first <= value && value < end;
}

} // namespace

void FieldSummary::setUp(std::int32_t x, std::int32_t y)
{
    // A set-up clears the field: the old track and result mark are gone.
    drawn_ = true;
    targetDrawn_ = true;
    trackDrawn_ = false;
    resultDrawn_ = false;
    x_ = x;
    y_ = y;
}

void FieldSummary::stepped(std::int32_t x, std::int32_t y)
{
    drawn_ = true;
    trackDrawn_ = true;
    x_ = x;
    y_ = y;
}

void FieldSummary::markedResult(std::int32_t x, std::int32_t y)
{
    drawn_ = true;
    resultDrawn_ = true;
    x_ = x;
    y_ = y;
}

std::string FieldSummary::description() const
{
    std::string text = drawn_ ? place() : "Поле пусто.";
    if (trackDrawn_) {
        text += " След нарисован.";
    }
    if (resultDrawn_) {
        text += " Результат отмечен.";
    }
    if (!whereKey_.empty()) {
        text += " " + whereKeyHint(whereKey_);
    }
    return text;
}

std::string FieldSummary::place() const
{
    if (!drawn_) {
        return {};
    }
    std::string text = "Объект " + positionText(x_, y_);
    if (!onField(x_, y_)) {
        text += ", за краем поля";
    } else if (targetDrawn_) {
        using exercise::targetSquare;
        const bool inside = within(x_, targetSquare.left, targetSquare.right)
            && within(y_, targetSquare.top, targetSquare.bottom);
        text += inside ? ", в мишени" : ", вне мишени";
    }
    return text + ".";
}

} // namespace frontend
