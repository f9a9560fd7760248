/*
 * Defines the program's one shared coordinate pair, starting at zero.
 */
#include "exercise/position.h"

namespace exercise {

std::int32_t X1 = 0;
std::int32_t Y1 = 0;

} // namespace exercise
