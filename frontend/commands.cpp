#include "frontend/commands.h"

#include "exercise/position.h"

#include <array>
#include <utility>

namespace frontend {

namespace {

// In the order of the enumeration, which nameOf relies on.
constexpr std::array<std::pair<Command, std::string_view>, 6> commandNames{{
    {Command::SetUp, "setUp"},
    {Command::StepUp, "stepUp"},
    {Command::StepDown, "stepDown"},
    {Command::StepLeft, "stepLeft"},
    {Command::StepRight, "stepRight"},
    {Command::Result, "result"},
}};

constexpr std::array<std::pair<ArrowKey, std::string_view>, 4> arrowKeyNames{{
    {ArrowKey::Up, "Up"},
    {ArrowKey::Down, "Down"},
    {ArrowKey::Left, "Left"},
    {ArrowKey::Right, "Right"},
}};

Shown stepped(const exercise::Stepped& step)
{
    return {step.changed, true, step.x, step.y};
}

} // namespace

std::optional<Command> commandNamed(std::string_view name)
{
    for (const auto& [command, commandName] : commandNames) {
        if (commandName == name) {
            return command;
        }
    }
    return std::nullopt;
}

std::string_view nameOf(Command command)
{
    return commandNames[static_cast<std::size_t>(command)].second;
}

std::optional<ArrowKey> arrowKeyNamed(std::string_view name)
{
    for (const auto& [key, keyName] : arrowKeyNames) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

Shown run(exercise::Field& field, Command command, std::uint64_t tick)
{
    using exercise::Direction;
    switch (command) {
    case Command::SetUp:
        return {exercise::setUp(field, tick).changed, false, exercise::X1, exercise::Y1};
    case Command::StepUp:
        return stepped(exercise::step(field, Direction::Up));
    case Command::StepDown:
        return stepped(exercise::step(field, Direction::Down));
    case Command::StepLeft:
        return stepped(exercise::step(field, Direction::Left));
    case Command::StepRight:
        return stepped(exercise::step(field, Direction::Right));
    case Command::Result:
        return {exercise::result(field).changed, false, exercise::X1, exercise::Y1};
    }
    return {};
}

} // namespace frontend
