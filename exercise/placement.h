#pragma once

#include <cstdint>
#include <random>

namespace exercise {

// A uniformly distributed integer from 0 to bound - 1, bound > 0. The standard library's
// distributions are free to differ between implementations, and do; this one, with the
// bit-exact Mersenne Twister, gives the same numbers from the same seed on every build.
[[nodiscard]] std::uint64_t uniformBelow(std::mt19937_64& generator, std::uint64_t bound);

} // namespace exercise
