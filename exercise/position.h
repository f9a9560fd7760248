#pragma once

#include <cstdint>

namespace exercise {

// The object's centre in field pixels, one pair for the whole program. Nothing bounds it: the
// object may be stepped off the field in any direction.
extern std::int32_t X1;
extern std::int32_t Y1;

} // namespace exercise
