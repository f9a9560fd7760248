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
    // The field's corners are on it.
    EXPECT_EQ(stepAnnouncement(0, 0), "X 0, Y 0");
    EXPECT_EQ(stepAnnouncement(199, 199), "X 199, Y 199");
}

TEST(Spoken, StepOffTheFieldSaysSo)
{
    // Off the field the read-outs show a minus sign, and so do the words; the picture shows
    // nothing, so the words say where the object went.
    EXPECT_EQ(stepAnnouncement(0, -1), "X 0, Y -1, за краем поля");
    EXPECT_EQ(stepAnnouncement(-1, 0), "X -1, Y 0, за краем поля");
    EXPECT_EQ(stepAnnouncement(200, 5), "X 200, Y 5, за краем поля");
    EXPECT_EQ(stepAnnouncement(5, 200), "X 5, Y 200, за краем поля");
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(stepAnnouncement(lowest, highest), "X -2147483648, Y 2147483647, за краем поля");
}

TEST(Spoken, SetUpNamesTheStartAndTheTarget)
{
    EXPECT_EQ(setUpAnnouncement(5, 199), "Объект X 5, Y 199. Мишень от 80 до 119.");
    // And the key that says where the object is, once the layout gives one.
    EXPECT_EQ(setUpAnnouncement(5, 199, "F2"),
              "Объект X 5, Y 199. Мишень от 80 до 119. Где объект — клавиша F2.");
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
