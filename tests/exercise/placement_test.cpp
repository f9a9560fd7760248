#include "exercise/commands.h"
#include "exercise/placement.h"
#include "exercise/position.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

using namespace exercise;

namespace {

struct Placement {
    std::uint64_t tick;
    std::int32_t x;
    std::int32_t y;
};

} // namespace

// The generator is SplitMix64 bit for bit: the first outputs of the reference implementation for
// two seeds, as its authors and others publish them.
TEST(Placement, TheGeneratorGivesTheReferenceOutputsOfSplitMix64)
{
    struct Outputs {
        std::uint64_t seed;
        std::array<std::uint64_t, 5> first;
    };
    constexpr std::array<Outputs, 2> reference{{
        {1'234'567,
         {6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
          16408922859458223821u}},
        {1477776061723855037u,
         {1985237415132408290u, 2979275885539914483u, 13511426838097143398u, 8488337342461049707u,
          15141737807933549159u}},
    }};
    for (const Outputs& r : reference) {
        SplitMix64 generator{r.seed};
        for (const std::uint64_t expected : r.first) {
            EXPECT_EQ(generator(), expected) << "seed " << r.seed;
        }
    }
}

// Positions are part of what a class shares: the same tick must place the object at the same point
// whichever compiler and standard library built the program. The positions were worked out apart
// from this code, from the generator's definition and the draw-again rule of uniformBelow.
TEST(Placement, TheSameTickGivesTheSamePositionOnEveryBuild)
{
    constexpr std::array<Placement, 6> pinned{{
        {0, 135, 100},
        {1, 65, 119},
        {4242, 195, 178},
        {86'400'000, 70, 152},
        {1'766'389'000'000, 6, 25},
        {std::numeric_limits<std::uint64_t>::max(), 136, 169},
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
    SplitMix64 generator{7};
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
