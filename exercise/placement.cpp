#include "exercise/placement.h"

#include <cassert>

namespace exercise {

std::uint64_t uniformBelow(SplitMix64& generator, std::uint64_t bound)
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

Place randomPlace(std::uint64_t tick, std::int32_t width, std::int32_t height)
{
    assert(width > 0 && height > 0);
    SplitMix64 generator{tick};
    const auto x = static_cast<std::int32_t>(uniformBelow(generator, static_cast<std::uint64_t>(width)));
    const auto y = static_cast<std::int32_t>(uniformBelow(generator, static_cast<std::uint64_t>(height)));
    return {x, y};
}

} // namespace exercise
