#pragma once

#include "exercise/field.h"
#include "exercise/rect.h"

#include <optional>
#include <string_view>

namespace webtest {

// The page's commands as its tests name them on a command line: set-up:TICK, up, down, left, right
// or result.
enum class CommandKind { SetUp, Step, Result };

struct NamedCommand {
    CommandKind kind{};
    exercise::Rect changed;
};

// Runs the named command on the field; nothing when the name is none of them.
[[nodiscard]] std::optional<NamedCommand> runNamed(exercise::Field& field, std::string_view command);

} // namespace webtest
