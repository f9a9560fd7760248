#pragma once

#include <cstdint>
#include <limits>

namespace exercise {

// SplitMix64: 64 bits of state, seeded in constant time with the seed itself, and every output
// a full mix of the state, so that seeds one apart, as two ticks a millisecond apart are, give
// unrelated numbers. Fixed by its definition, it gives the same numbers from the same seed on
// every build. Of the standard library's engines, the Mersenne Twister fills 312 words on every
// seeding, which cost a set-up more than clearing the field, and the linear congruential ones
// move their first output by the same step from one seed to the next.
class SplitMix64 final {
public:
    using result_type = std::uint64_t;

    explicit SplitMix64(std::uint64_t seed)
        : state_(seed)
    {
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    result_type operator()()
    {
        state_ += 0x9e37'79b9'7f4a'7c15;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9;
        z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11eb;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

// A uniformly distributed integer from 0 to bound - 1, bound > 0. The standard library's
// distributions are free to differ between implementations, and do; this one gives the same
// numbers from the same generator on every build.
[[nodiscard]] std::uint64_t uniformBelow(SplitMix64& generator, std::uint64_t bound);

struct Place {
    std::int32_t x{};
    std::int32_t y{};
};

// The object's place for a set-up seeded with tick: x from 0 to width - 1, drawn first, then y
// from 0 to height - 1, both from a generator freshly seeded with the tick.
[[nodiscard]] Place randomPlace(std::uint64_t tick, std::int32_t width, std::int32_t height);

} // namespace exercise
