#include "control_description.h"

namespace frontend {

bool describesPlace(std::string_view told)
{
    return told == "place";
}

std::string placeDescription(const std::string& place, std::string_view hint)
{
    if (hint.empty()) {
        return place;
    }
    std::string description = place + " ";
    description += hint;
    if (description.back() != '.') {
        description += '.';
    }
    return description;
}

} // namespace frontend
