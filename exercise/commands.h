#pragma once

#include "exercise/field.h"
#include "exercise/rect.h"

#include <cstdint>

namespace exercise {

enum class Direction { Up, Down, Left, Right };

// What a command changed, for the window to show: the box of field pixels it wrote, empty when
// it wrote none.
struct Drawn {
    Rect changed;
};

// What a step changed: the pixels it wrote and the object's new position, which the read-outs
// show.
struct Stepped {
    Rect changed;
    std::int32_t x{};
    std::int32_t y{};
};

// Clears the field, places the object at a random point drawn from a generator seeded with tick,
// and draws the target square. The pen is left as it is.
Drawn setUp(Field& field, std::uint64_t tick);

// Moves the object one pixel and marks the new position in red.
Stepped step(Field& field, Direction direction);

// Marks the current position with a black disc.
Drawn result(Field& field);

} // namespace exercise
