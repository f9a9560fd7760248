#include "exercise/commands.h"
#include "exercise/placement.h"
#include "exercise/position.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>

using namespace exercise;

namespace {

struct Placement {
    std::uint64_t tick;
    std::int32_t x;
    std::int32_t y;
};

} // namespace

// Positions are part of what a class shares: the same tick must place the object at the same point
// whichever compiler and standard library built the program.
TEST(Placement, TheSameTickGivesTheSamePositionOnEveryBuild)
{
    constexpr std::array<Placement, 6> pinned{{
        {0, 94, 67},
        {1, 128, 62},
        {4242, 48, 49},
        {86'400'000, 17, 133},
        {1'766'389'000'000, 196, 188},
        {std::numeric_limits<std::uint64_t>::max(), 20, 68},
    }};
    for (const Placement& p : pinned) {
        Field field;
        setUp(field, p.tick);
        EXPECT_EQ(X1, p.x) << "tick " << p.tick;
        EXPECT_EQ(Y1, p.y) << "tick " << p.tick;
    }
}

TEST(Placement, UniformBelowStaysInRangeAndDrawsAgainForTheUnevenPart)
{
    std::mt19937_64 generator{7};
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(uniformBelow(generator, 1), 0u);
    }

    // Three quarters of all 64-bit values: a plain remainder would give the lowest third of the
    // range half of the time, where each third should come up equally often.
    constexpr std::uint64_t third = std::uint64_t{1} << 62;
    constexpr std::uint64_t bound = 3 * third;
    int low = 0;
    constexpr int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const std::uint64_t value = uniformBelow(generator, bound);
        ASSERT_LT(value, bound);
        low += value < third ? 1 : 0;
    }
    // About 6,667, within five standard deviations; a plain remainder gives about 10,000.
    EXPECT_GT(low, 6330);
    EXPECT_LT(low, 7000);
}
