#include "frontend/field_geometry.h"

#include "exercise/field.h"

#include <algorithm>
#include <cmath>

namespace frontend {

int fieldBlock(double scale)
{
    return std::max(1, static_cast<int>(std::floor(scale + 1.0 / 64)));
}

// One rule for both axes: the field is square.
static_assert(exercise::Field::Width == exercise::Field::Height);

int fieldOrigin(int box, int block)
{
    const int spare = box - exercise::Field::Width * block;
    // Integer division rounds toward zero; the origin rounds down.
    return spare >= 0 ? spare / 2 : -((1 - spare) / 2);
}

FieldGeometry fieldGeometry(double scale, int boxWidth, int boxHeight)
{
    using exercise::Field;
    FieldGeometry geometry;
    const int block = fieldBlock(scale);
    geometry.block = block;
    const int left = fieldOrigin(boxWidth, block);
    const int top = fieldOrigin(boxHeight, block);
    const DeviceBox square{left, top, left + Field::Width * block, top + Field::Height * block};
    geometry.square = square;
    geometry.view = {std::min(0, square.left), std::min(0, square.top), std::max(boxWidth, square.right),
                     std::max(boxHeight, square.bottom)};
    geometry.frame = {{
        {square.left - block, square.top - block, square.right + block, square.top},
        {square.left - block, square.bottom, square.right + block, square.bottom + block},
        {square.left - block, square.top, square.left, square.bottom},
        {square.right, square.top, square.right + block, square.bottom},
    }};
    return geometry;
}

} // namespace frontend
