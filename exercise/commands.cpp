#include "exercise/commands.h"

#include "exercise/placement.h"
#include "exercise/position.h"
#include "exercise/target.h"

namespace exercise {

namespace {

constexpr std::int64_t markRadius = 3;

// Positions wrap as 32-bit integers do; unsigned arithmetic keeps that defined.
std::int32_t moved(std::int32_t coordinate, std::int32_t delta)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(coordinate)
                                     + static_cast<std::uint32_t>(delta));
}

// One Ellipse on the 6 by 6 box centred on (x, y), with the pen and brush as they stand.
Rect drawObjectMark(Field& field, std::int32_t x, std::int32_t y)
{
    return field.Ellipse(x - markRadius, y - markRadius, x + markRadius, y + markRadius);
}

} // namespace

Drawn setUp(Field& field, std::uint64_t tick)
{
    field.Brush.Color = clWhite;
    Rect changed = field.FillRect(Rect{0, 0, Field::Width, Field::Height});

    const Place place = randomPlace(tick, Field::Width, Field::Height);
    X1 = place.x;
    Y1 = place.y;

    field.Brush.Color = clRed;
    field.Brush.Style = bsSolid;
    changed = changed.united(drawObjectMark(field, X1, Y1));

    field.Brush.Style = bsClear;
    changed = changed.united(
        field.Rectangle(targetSquare.left, targetSquare.top, targetSquare.right, targetSquare.bottom));
    return {changed};
}

Stepped step(Field& field, Direction direction)
{
    switch (direction) {
    case Direction::Up:
        Y1 = moved(Y1, -1);
        break;
    case Direction::Down:
        Y1 = moved(Y1, +1);
        break;
    case Direction::Left:
        X1 = moved(X1, -1);
        break;
    case Direction::Right:
        X1 = moved(X1, +1);
        break;
    }

    field.Pen.Color = clRed;
    field.Brush.Color = clRed;
    field.Brush.Style = bsSolid;
    // Read before drawing: the compiler cannot tell that the pixel stores leave X1 and Y1 alone.
    const std::int32_t x = X1;
    const std::int32_t y = Y1;
    return {drawObjectMark(field, x, y), x, y};
}

Drawn result(Field& field)
{
    field.Brush.Color = clBlack;
    field.Brush.Style = bsSolid;
    return {drawObjectMark(field, X1, Y1)};
}

} // namespace exercise
