#include "frontend/commands.h"

#include "exercise/field.h"
#include "exercise/position.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

using frontend::Command;

constexpr std::array allCommands{Command::SetUp,    Command::StepUp,    Command::StepDown,
                                 Command::StepLeft, Command::StepRight, Command::Result};

TEST(Commands, EachNameLeadsBackToItsCommand)
{
    for (const Command command : allCommands) {
        EXPECT_EQ(frontend::commandNamed(frontend::nameOf(command)), command) << frontend::nameOf(command);
    }
    EXPECT_EQ(frontend::commandNamed("step"), std::nullopt);
    EXPECT_EQ(frontend::commandNamed("SetUp"), std::nullopt) << "names are matched exactly";
    EXPECT_EQ(frontend::commandNamed(""), std::nullopt);
    EXPECT_EQ(frontend::arrowKeyNamed("Left"), frontend::ArrowKey::Left);
    EXPECT_EQ(frontend::arrowKeyNamed("ArrowLeft"), std::nullopt);
}

class RunCommands : public testing::Test {
protected:
    void SetUp() override
    {
        exercise::X1 = 0;
        exercise::Y1 = 0;
    }

    exercise::Field field_;
};

TEST_F(RunCommands, SetUpShowsTheWholeFieldAndLeavesTheReadOuts)
{
    const frontend::Shown shown = frontend::run(field_, Command::SetUp, 12345);
    EXPECT_EQ(shown.changed, (exercise::Rect{0, 0, exercise::Field::Width, exercise::Field::Height}));
    EXPECT_FALSE(shown.readOutsChanged);
    EXPECT_EQ(shown.x, exercise::X1);
    EXPECT_EQ(shown.y, exercise::Y1);
}

TEST_F(RunCommands, EachStepMovesOnePixelAndShowsTheNewPosition)
{
    struct Case {
        Command command;
        std::int32_t dx;
        std::int32_t dy;
    };
    constexpr std::array<Case, 4> cases{{
        {Command::StepUp, 0, -1},
        {Command::StepDown, 0, 1},
        {Command::StepLeft, -1, 0},
        {Command::StepRight, 1, 0},
    }};
    for (const Case& step : cases) {
        exercise::X1 = 50;
        exercise::Y1 = 60;
        const frontend::Shown shown = frontend::run(field_, step.command, 0);
        EXPECT_TRUE(shown.readOutsChanged) << frontend::nameOf(step.command);
        EXPECT_EQ(shown.x, 50 + step.dx) << frontend::nameOf(step.command);
        EXPECT_EQ(shown.y, 60 + step.dy) << frontend::nameOf(step.command);
        EXPECT_EQ(exercise::X1, shown.x);
        EXPECT_EQ(exercise::Y1, shown.y);
        // The new mark covers the new position.
        EXPECT_LE(shown.changed.left, shown.x);
        EXPECT_GT(shown.changed.right, shown.x);
        EXPECT_LE(shown.changed.top, shown.y);
        EXPECT_GT(shown.changed.bottom, shown.y);
    }
}

TEST_F(RunCommands, ResultMarksInBlackWhereTheObjectIs)
{
    exercise::X1 = 30;
    exercise::Y1 = 40;
    const frontend::Shown shown = frontend::run(field_, Command::Result, 0);
    EXPECT_FALSE(shown.readOutsChanged);
    EXPECT_EQ(shown.x, 30);
    EXPECT_EQ(shown.y, 40);
    EXPECT_FALSE(shown.changed.isEmpty());
    EXPECT_EQ(field_.pixel(30, 40), exercise::clBlack);
}

} // namespace
