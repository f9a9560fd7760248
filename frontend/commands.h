#pragma once

#include "exercise/commands.h"
#include "exercise/field.h"
#include "exercise/rect.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The window's commands as the window's layout names them, and what each one leaves for the window
// to show. Every edition runs its buttons through here, so that which button does what is written
// down once, in the layout, and carried out once.
namespace frontend {

enum class Command { SetUp, StepUp, StepDown, StepLeft, StepRight, Result };

// The layout's name of a command ("setUp", "stepUp", ..., "result"); nothing for a name it does not
// know.
[[nodiscard]] std::optional<Command> commandNamed(std::string_view name);
[[nodiscard]] std::string_view nameOf(Command command);

// The keys that press a step's button wherever the focus is, named as the layout names them ("Up",
// "Down", "Left", "Right"). Space and Enter press the focused button, as on any button.
enum class ArrowKey { Up, Down, Left, Right };

[[nodiscard]] std::optional<ArrowKey> arrowKeyNamed(std::string_view name);

// What the window shows after a command: the field pixels it wrote and the object's position,
// which the read-outs show after a step; a set-up and the result leave them as they are.
struct Shown {
    exercise::Rect changed;
    bool readOutsChanged = false;
    std::int32_t x{};
    std::int32_t y{};
};

// Runs the command on the field; a set-up places the object by the tick.
Shown run(exercise::Field& field, Command command, std::uint64_t tick);

} // namespace frontend
