#pragma once

#include "exercise/rect.h"

namespace exercise {

// The target square in the middle of the field: its rim runs along columns and rows 80 and 119.
inline constexpr Rect targetSquare{80, 80, 120, 120};

} // namespace exercise
