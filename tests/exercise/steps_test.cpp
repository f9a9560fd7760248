#include "exercise/commands.h"
#include "exercise/position.h"

#include "field_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace exercise;
using Picture = std::vector<std::string>;

namespace {

class RecordedReadOut final : public ReadOut {
public:
    void setCaption(const std::string& text) override
    {
        caption = text;
        ++writes;
    }

    std::string caption;
    int writes = 0;
};

// Runs a sequence of button presses: '^', 'V', '<' and '>' step, 'R' is the result, 'S' a set-up
// at a fixed tick.
class Presses {
public:
    void run(const std::string& keys)
    {
        for (const char key : keys) {
            switch (key) {
            case '^':
                step(field, Direction::Up, x, y);
                break;
            case 'V':
                step(field, Direction::Down, x, y);
                break;
            case '<':
                step(field, Direction::Left, x, y);
                break;
            case '>':
                step(field, Direction::Right, x, y);
                break;
            case 'R':
                result(field);
                break;
            case 'S':
                setUp(field, 4242);
                break;
            default:
                FAIL() << "unknown press " << key;
            }
        }
    }

    Field field;
    RecordedReadOut x;
    RecordedReadOut y;
};

struct PixelIs {
    int x;
    int y;
    char colour; // as in picture(): '.', 'R' or 'K'
};

struct Sequence {
    const char* name;
    std::int32_t startX;
    std::int32_t startY;
    const char* presses;
    std::int32_t endX;
    std::int32_t endY;
    const char* xText;
    const char* yText;
    std::vector<PixelIs> pixels;
    std::optional<int> nonWhite; // how many pixels of the field are not white, where that matters
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name << " (" << sequence.presses << ")";
}

class Steps : public ::testing::TestWithParam<Sequence> {
protected:
    void SetUp() override
    {
        X1 = 0;
        Y1 = 0;
    }
};

} // namespace

TEST_P(Steps, GiveTheirPositionReadOutsAndMarks)
{
    const Sequence& c = GetParam();
    X1 = c.startX;
    Y1 = c.startY;
    Presses presses;
    presses.run(c.presses);

    EXPECT_EQ(X1, c.endX);
    EXPECT_EQ(Y1, c.endY);
    EXPECT_EQ(presses.x.caption, c.xText);
    EXPECT_EQ(presses.y.caption, c.yText);
    ASSERT_TRUE(presses.field.hasSurface());
    for (const PixelIs& p : c.pixels) {
        EXPECT_EQ(picture(presses.field, p.x, p.y, p.x + 1, p.y + 1), Picture{std::string(1, p.colour)})
            << "pixel " << p.x << "," << p.y;
    }
    if (c.nonWhite) {
        EXPECT_EQ(countNonWhite(presses.field), *c.nonWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, Steps,
    ::testing::Values(
        // Right after start-up: only the bottom-right corner of the mark at (0, -1) shows.
        Sequence{"UpRightAfterStartUp",
                 0,
                 0,
                 "^",
                 0,
                 -1,
                 "0",
                 "-1",
                 {{0, 0, 'R'}, {2, 0, 'R'}, {3, 0, '.'}, {1, 1, 'R'}, {2, 1, '.'}, {0, 2, '.'}},
                 5},
        Sequence{
            "Up", 100, 50, "^", 100, 49, "100", "49", {{100, 46, 'R'}, {100, 45, '.'}, {100, 52, '.'}}, 32},
        Sequence{
            "Down", 100, 50, "V", 100, 51, "100", "51", {{100, 53, 'R'}, {100, 54, '.'}, {100, 47, '.'}}, 32},
        Sequence{
            "Left", 100, 50, "<", 99, 50, "99", "50", {{96, 50, 'R'}, {95, 50, '.'}, {102, 50, '.'}}, 32},
        Sequence{
            "Right", 100, 50, ">", 101, 50, "101", "50", {{103, 50, 'R'}, {104, 50, '.'}, {97, 50, '.'}}, 32},
        // Two marks one pixel apart: 32 pixels each, 26 in common.
        Sequence{"LeftThenRight", 100, 50, "<>", 100, 50, "100", "50", {{96, 50, 'R'}, {102, 50, 'R'}}, 38},
        Sequence{"OffTheLeftEdge",
                 1,
                 100,
                 "<<<<<<",
                 -5,
                 100,
                 "-5",
                 "100",
                 {{0, 100, 'R'}, {2, 100, 'R'}, {3, 100, '.'}},
                 std::nullopt},
        Sequence{"OffTheLeftEdgeAndBack",
                 1,
                 100,
                 "<<<<<<>>>>>>>>",
                 3,
                 100,
                 "3",
                 "100",
                 {{5, 100, 'R'}, {6, 100, '.'}},
                 std::nullopt},
        Sequence{"OffTheTopEdge",
                 100,
                 1,
                 "^^^^^^",
                 100,
                 -5,
                 "100",
                 "-5",
                 {{100, 2, 'R'}, {100, 3, '.'}},
                 std::nullopt},
        Sequence{"OffTheRightEdgeAndBack",
                 198,
                 100,
                 ">>>>>>>>>><<<<<<<<<<<<",
                 196,
                 100,
                 "196",
                 "100",
                 {{193, 100, 'R'}, {192, 100, '.'}},
                 std::nullopt},
        Sequence{"OffTheBottomEdge",
                 100,
                 198,
                 "VVVVVV",
                 100,
                 204,
                 "100",
                 "204",
                 {{100, 199, 'R'}, {100, 198, 'R'}},
                 std::nullopt},
        // Far outside nothing shows; a mark never lands anywhere else.
        Sequence{"WrapPastTheLargestX", INT32_MAX, 0, ">", INT32_MIN, 0, "-2147483648", "0", {}, 0},
        Sequence{"WrapBackPastTheSmallestX", INT32_MAX, 0, "><", INT32_MAX, 0, "2147483647", "0", {}, 0},
        Sequence{"WrapPastTheSmallestY", 5, INT32_MIN, "^", 5, INT32_MAX, "5", "2147483647", {}, 0},
        Sequence{"WrapPastTheLargestY", 5, INT32_MAX, "V", 5, INT32_MIN, "5", "-2147483648", {}, 0},
        // The result marks in black and moves nothing; pressing it again changes nothing.
        Sequence{"ResultAfterSteps",
                 100,
                 50,
                 ">R",
                 101,
                 50,
                 "101",
                 "50",
                 {{101, 50, 'K'}, {98, 50, 'R'}, {97, 50, '.'}},
                 32},
        Sequence{"ResultTwice", 100, 50, ">RR", 101, 50, "101", "50", {{101, 50, 'K'}, {98, 50, 'R'}}, 32}),
    [](const ::testing::TestParamInfo<Sequence>& row) { return std::string(row.param.name); });

namespace {

class Result : public ::testing::Test {
protected:
    void SetUp() override
    {
        X1 = 0;
        Y1 = 0;
    }

    // The 6 by 6 mark around (X1, Y1), which the tick used here keeps well inside the field.
    [[nodiscard]] Picture mark(const Field& field) const
    {
        return picture(field, X1 - 3, Y1 - 3, X1 + 3, Y1 + 3);
    }
};

} // namespace

TEST_F(Result, RightAfterASetUpTurnsTheDiscBlackRimAndAll)
{
    Presses presses;
    presses.run("SR");
    ASSERT_TRUE(X1 >= 3 && X1 < 197 && Y1 >= 3 && Y1 < 197);
    EXPECT_EQ(mark(presses.field), (Picture{".KKKK.", "KKKKKK", "KKKKKK", "KKKKKK", "KKKKKK", ".KKKK."}));
    EXPECT_EQ(presses.x.writes, 0) << "neither set-up nor result writes the read-outs";
}

TEST_F(Result, AfterAnEarlierStepKeepsTheRedRim)
{
    Presses presses;
    presses.run("^SR");
    const Picture once = picture(presses.field, 0, 0, 200, 200);
    EXPECT_EQ(mark(presses.field), (Picture{".RRRR.", "RKKKKR", "RKKKKR", "RKKKKR", "RKKKKR", ".RRRR."}));

    presses.run("R");
    EXPECT_EQ(picture(presses.field, 0, 0, 200, 200), once);
}

TEST_F(Result, SetUpAfterStepsKeepsTheReadOutsOfTheLastStep)
{
    Presses presses;
    presses.run("S>>V");
    const std::string x = std::to_string(X1);
    const std::string y = std::to_string(Y1);
    presses.run("S");
    EXPECT_EQ(presses.x.caption, x);
    EXPECT_EQ(presses.y.caption, y);
    EXPECT_EQ(presses.x.writes, 3);
}

TEST(Track, AWalkLeavesAnUnbrokenRedTrackAndTouchesNothingElse)
{
    Presses presses;
    presses.run("S");
    std::vector<std::pair<int, int>> visited{{X1, Y1}};
    std::minstd_rand walk{7};
    const char moves[] = {'^', 'V', '<', '>'};
    for (int i = 0; i < 60; ++i) {
        presses.run(std::string(1, moves[walk() % 4]));
        visited.emplace_back(X1, Y1);
    }

    for (int y = 0; y < Field::Height; ++y) {
        for (int x = 0; x < Field::Width; ++x) {
            const bool onTarget = ((x == 80 || x == 119) && y >= 80 && y < 120)
                || ((y == 80 || y == 119) && x >= 80 && x < 120);
            bool underAMark = false;
            for (const auto& [px, py] : visited) {
                underAMark = underAMark || (x >= px - 3 && x < px + 3 && y >= py - 3 && y < py + 3);
            }
            if (!onTarget && !underAMark) {
                ASSERT_EQ(presses.field.pixel(x, y), clWhite) << x << "," << y;
            }
        }
    }
    // Each position and the pixels between it and the next are red: the marks run together.
    for (std::size_t i = 1; i < visited.size(); ++i) {
        const auto [x, y] = visited[i];
        if (x >= 0 && x < 200 && y >= 0 && y < 200) {
            EXPECT_EQ(presses.field.pixel(x, y), clRed) << x << "," << y;
        }
    }
}
