#include "frontend/spoken.h"

#include "exercise/field.h"
#include "exercise/target.h"

namespace frontend {

namespace {

// The target square's first and last rows and columns, as a student reads them off the read-outs.
std::string targetText()
{
    using exercise::targetSquare;
    static_assert(targetSquare.left == targetSquare.top && targetSquare.right == targetSquare.bottom,
                  "the words name one range for both axes");
    return "Мишень от " + std::to_string(targetSquare.left) + " до " + std::to_string(targetSquare.right - 1)
        + ".";
}

} // namespace

std::string positionText(std::int32_t x, std::int32_t y)
{
    return "X " + std::to_string(x) + ", Y " + std::to_string(y);
}

std::string setUpAnnouncement(std::int32_t x, std::int32_t y, const std::string& whereKey)
{
    std::string text = "Объект " + positionText(x, y) + ". " + targetText();
    if (!whereKey.empty()) {
        text += " " + whereKeyHint(whereKey);
    }
    return text;
}

std::string whereKeyHint(const std::string& whereKey)
{
    return "Где объект — клавиша " + whereKey + ".";
}

std::string nothingPlacedAnnouncement()
{
    return "Поле пусто: объекта ещё нет.";
}

bool onField(std::int32_t x, std::int32_t y)
{
    using exercise::Field;
    return 0 <= x && x < Field::Width && 0 <= y && y < Field::Height;
}

std::string stepAnnouncement(std::int32_t x, std::int32_t y)
{
    return onField(x, y) ? positionText(x, y) : positionText(x, y) + ", за краем поля";
}

std::string resultAnnouncement(std::int32_t x, std::int32_t y)
{
    return "Результат отмечен: " + positionText(x, y) + ".";
}

} // namespace frontend
