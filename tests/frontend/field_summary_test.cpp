#include "frontend/field_summary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using frontend::FieldSummary;
using Command = std::function<void(FieldSummary&)>;

Command setUp(std::int32_t x, std::int32_t y)
{
    return [=](FieldSummary& summary) { summary.setUp(x, y); };
}

Command stepTo(std::int32_t x, std::int32_t y)
{
    return [=](FieldSummary& summary) { summary.stepped(x, y); };
}

Command result(std::int32_t x, std::int32_t y)
{
    return [=](FieldSummary& summary) { summary.markedResult(x, y); };
}

struct Round {
    const char* name;
    std::vector<Command> commands;
    std::string description;
};

void PrintTo(const Round& round, std::ostream* out)
{
    *out << round.name;
}

class FieldDescription : public testing::TestWithParam<Round> { };

TEST_P(FieldDescription, SaysWhatTheFieldShows)
{
    FieldSummary summary;
    for (const Command& command : GetParam().commands) {
        command(summary);
    }
    EXPECT_EQ(summary.description(), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, FieldDescription,
    testing::Values(
        Round{"BeforeAnyDrawing", {}, "Поле пусто."},
        Round{"AfterSetUpOutsideTheTarget", {setUp(30, 150)}, "Объект X 30, Y 150, вне мишени."},
        // The target square covers columns and rows 80 to 119, its rim included.
        Round{"OnTheTargetsTopLeftCorner", {setUp(80, 80)}, "Объект X 80, Y 80, в мишени."},
        Round{"OnTheTargetsBottomRightCorner", {setUp(119, 119)}, "Объект X 119, Y 119, в мишени."},
        Round{"JustRightOfTheTarget",
              {setUp(119, 100), stepTo(120, 100)},
              "Объект X 120, Y 100, вне мишени. След нарисован."},
        Round{"JustAboveTheTarget",
              {setUp(100, 80), stepTo(100, 79)},
              "Объект X 100, Y 79, вне мишени. След нарисован."},
        // Before a set-up there is no target to be in, only the track.
        Round{"StepBeforeAnySetUp", {stepTo(1, 0)}, "Объект X 1, Y 0. След нарисован."},
        Round{"OffTheTopEdge", {stepTo(0, -1)}, "Объект X 0, Y -1, за краем поля. След нарисован."},
        Round{"OffTheRightEdge",
              {setUp(199, 5), stepTo(200, 5)},
              "Объект X 200, Y 5, за краем поля. След нарисован."},
        Round{"ResultRightAfterSetUp",
              {setUp(100, 100), result(100, 100)},
              "Объект X 100, Y 100, в мишени. Результат отмечен."},
        Round{"StepsAfterTheResultKeepItsMark",
              {setUp(10, 10), stepTo(11, 10), result(11, 10), stepTo(12, 10)},
              "Объект X 12, Y 10, вне мишени. След нарисован. Результат отмечен."},
        Round{"SetUpErasesTrackAndResult",
              {setUp(10, 10), stepTo(11, 10), result(11, 10), setUp(90, 95)},
              "Объект X 90, Y 95, в мишени."}),
    [](const testing::TestParamInfo<Round>& row) { return std::string(row.param.name); });

TEST(FieldSummary, TheDescriptionEndsWithTheKeyThatSaysWhereTheObjectIs)
{
    FieldSummary summary;
    summary.nameWhereKey("F2");
    EXPECT_EQ(summary.description(), "Поле пусто. Где объект — клавиша F2.");
    EXPECT_EQ(summary.place(), "");
    summary.setUp(30, 150);
    summary.stepped(30, 151);
    EXPECT_EQ(summary.description(), "Объект X 30, Y 151, вне мишени. След нарисован. Где объект — клавиша F2.");
    EXPECT_EQ(summary.place(), "Объект X 30, Y 151, вне мишени.");
}

} // namespace
