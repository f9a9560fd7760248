#include "named_commands.h"

#include "exercise/commands.h"

#include <charconv>
#include <cstdint>

namespace webtest {

std::optional<NamedCommand> runNamed(exercise::Field& field, std::string_view command)
{
    using exercise::Direction;
    constexpr std::string_view setUpPrefix = "set-up:";
    if (command.starts_with(setUpPrefix)) {
        const std::string_view digits = command.substr(setUpPrefix.size());
        std::uint64_t tick = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), tick);
        if (error != std::errc{} || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return NamedCommand{CommandKind::SetUp, exercise::setUp(field, tick).changed};
    }
    struct Named {
        std::string_view name;
        Direction direction;
    };
    for (const auto [name, direction] : {Named{"up", Direction::Up}, Named{"down", Direction::Down},
                                         Named{"left", Direction::Left}, Named{"right", Direction::Right}}) {
        if (command == name) {
            return NamedCommand{CommandKind::Step, exercise::step(field, direction).changed};
        }
    }
    if (command == "result") {
        return NamedCommand{CommandKind::Result, exercise::result(field).changed};
    }
    return std::nullopt;
}

} // namespace webtest
