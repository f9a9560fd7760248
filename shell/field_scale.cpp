#include "field_scale.h"

#include <algorithm>
#include <cmath>

int fieldBlockSize(qreal scale)
{
    return std::max(1, static_cast<int>(std::floor(scale + 1.0 / 64)));
}

int fieldOffset(int box, int square)
{
    const int spare = box - square;
    // Integer division rounds toward zero; the offset rounds down.
    return spare >= 0 ? spare / 2 : -((1 - spare) / 2);
}
