#include "exercise/placement.h"

#include <cassert>

namespace exercise {

std::uint64_t uniformBelow(std::mt19937_64& generator, std::uint64_t bound)
{
    assert(bound > 0);
    // 2^64 mod bound: the outputs below it are the part of the range that bound does not divide
    // evenly. Drawing again for them leaves every remainder equally likely.
    const std::uint64_t uneven = (0 - bound) % bound;
    for (;;) {
        const std::uint64_t value = generator();
        if (value >= uneven) {
            return value % bound;
        }
    }
}

} // namespace exercise
