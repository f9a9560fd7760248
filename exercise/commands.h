#pragma once

#include "field.h"

#include <cstdint>
#include <string>

namespace exercise {

// Where a step command shows a coordinate: a text that is replaced whole.
class ReadOut {
public:
    virtual void setCaption(const std::string& text) = 0;

protected:
    ReadOut() = default;
    ReadOut(const ReadOut&) = default;
    ReadOut& operator=(const ReadOut&) = default;
    ~ReadOut() = default;
};

enum class Direction { Up, Down, Left, Right };

// One Ellipse on the 6 by 6 box centred on (x, y), with the pen and brush as they stand.
void drawObjectMark(Field& field, std::int32_t x, std::int32_t y);

// Clears the field, places the object at a random point drawn from a generator seeded with tick,
// and draws the target square. The pen and the read-outs are left as they are.
void setUp(Field& field, std::uint64_t tick);

// Moves the object one pixel, marks the new position in red and shows both coordinates.
void step(Field& field, Direction direction, ReadOut& xReadOut, ReadOut& yReadOut);

// Marks the current position with a black disc.
void result(Field& field);

} // namespace exercise
