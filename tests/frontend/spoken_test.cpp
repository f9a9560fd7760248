#include "frontend/spoken.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using frontend::resultAnnouncement;
using frontend::setUpAnnouncement;
using frontend::stepAnnouncement;

TEST(Spoken, StepNamesThePositionAsTheReadOutsShowIt)
{
    EXPECT_EQ(stepAnnouncement(57, 140), "X 57, Y 140");
    // Off the field the read-outs show a minus sign, and so do the words.
    EXPECT_EQ(stepAnnouncement(0, -1), "X 0, Y -1");
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(stepAnnouncement(lowest, highest), "X -2147483648, Y 2147483647");
}

TEST(Spoken, SetUpNamesTheStartAndTheTarget)
{
    EXPECT_EQ(setUpAnnouncement(5, 199), "Объект X 5, Y 199. Мишень от 80 до 119.");
}

TEST(Spoken, ResultSaysItWasMarkedAndWhere)
{
    EXPECT_EQ(resultAnnouncement(100, -3), "Результат отмечен: X 100, Y -3.");
}

TEST(Spoken, TheStepsPauseBrieflyBeforeTheirPositionIsSpoken)
{
    // Long enough to join auto-repeated key presses into one burst, short enough that the
    // position follows the last step well within a second.
    EXPECT_GT(frontend::stepAnnouncementPause.count(), 100);
    EXPECT_LE(frontend::stepAnnouncementPause.count(), 500);
}

} // namespace
