#include "exercise/commands.h"
#include "exercise/position.h"

#include "field_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace exercise;
using Picture = std::vector<std::string>;

namespace {

// Runs a sequence of button presses: '^', 'V', '<' and '>' step, 'R' is the result, 'S' a set-up
// at a fixed tick. Every press must report as changed a box that holds every pixel it changed.
class Presses {
public:
    void run(const std::string& keys)
    {
        for (const char key : keys) {
            const std::vector<Colour> before = snapshot();
            const Rect changed = press(key);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            expectWithin(before, changed, key);
        }
    }

    Field field;
    std::optional<Stepped> lastStep;

private:
    Rect press(char key)
    {
        switch (key) {
        case '^':
            return stepped(step(field, Direction::Up));
        case 'V':
            return stepped(step(field, Direction::Down));
        case '<':
            return stepped(step(field, Direction::Left));
        case '>':
            return stepped(step(field, Direction::Right));
        case 'R':
            return result(field).changed;
        case 'S':
            return setUp(field, 4242).changed;
        default:
            ADD_FAILURE() << "unknown press " << key;
            return {};
        }
    }

    Rect stepped(const Stepped& s)
    {
        lastStep = s;
        return s.changed;
    }

    [[nodiscard]] std::vector<Colour> snapshot() const
    {
        std::vector<Colour> pixels;
        if (field.hasSurface()) {
            for (int y = 0; y < Field::Height; ++y) {
                for (int x = 0; x < Field::Width; ++x) {
                    pixels.push_back(field.pixel(x, y));
                }
            }
        }
        return pixels;
    }

    void expectWithin(const std::vector<Colour>& before, const Rect& changed, char key) const
    {
        ASSERT_TRUE(field.hasSurface());
        if (before.empty()) {
            EXPECT_EQ(changed, (Rect{0, 0, Field::Width, Field::Height})) << "a new surface is all new";
            return;
        }
        EXPECT_TRUE(changed.isEmpty()
                    || (changed.left >= 0 && changed.top >= 0 && changed.right <= Field::Width
                        && changed.bottom <= Field::Height))
            << "press " << key << " reports a box beyond the field";
        for (int y = 0; y < Field::Height; ++y) {
            for (int x = 0; x < Field::Width; ++x) {
                const bool inside
                    = x >= changed.left && x < changed.right && y >= changed.top && y < changed.bottom;
                if (!inside && field.pixel(x, y) != before[static_cast<std::size_t>(y * Field::Width + x)]) {
                    ADD_FAILURE() << "press " << key << " changed " << x << "," << y << " outside its box";
                    return;
                }
            }
        }
    }
};

struct PixelIs {
    int x;
    int y;
    char colour; // as in picture(): '.', 'R' or 'K'
};

struct Point {
    std::int32_t x;
    std::int32_t y;
};

struct Sequence {
    const char* name;
    Point start;
    const char* presses;
    Point end;
    std::vector<PixelIs> pixels;
    std::optional<int> nonWhite; // how many pixels of the field are not white, where that matters
};

Sequence row(const char* name, Point start, const char* presses, Point end, std::vector<PixelIs> pixels,
             std::optional<int> nonWhite = std::nullopt)
{
    return {name, start, presses, end, std::move(pixels), nonWhite};
}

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
    X1 = c.start.x;
    Y1 = c.start.y;
    Presses presses;
    presses.run(c.presses);

    EXPECT_EQ(X1, c.end.x);
    EXPECT_EQ(Y1, c.end.y);
    ASSERT_TRUE(presses.lastStep.has_value());
    EXPECT_EQ(presses.lastStep->x, c.end.x) << "the step reports the new position";
    EXPECT_EQ(presses.lastStep->y, c.end.y);
    ASSERT_TRUE(presses.field.hasSurface());
    for (const PixelIs& p : c.pixels) {
        EXPECT_EQ(picture(presses.field, p.x, p.y, p.x + 1, p.y + 1), Picture{std::string(1, p.colour)})
            << "pixel " << p.x << "," << p.y;
    }
    if (c.nonWhite) {
        EXPECT_EQ(countNonWhite(presses.field), *c.nonWhite);
    }
}

// One press sequence a line, so that the table reads as one.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Sequences, Steps, ::testing::Values(
    // Right after start-up: only the bottom-right corner of the mark at (0, -1) shows, the ends of
    // its two lowest rows: x 0 to 1 of y 0 and x 0 of y 1.
    row("UpRightAfterStartUp", {0, 0}, "^", {0, -1}, {{0, 0, 'R'}, {1, 0, 'R'}, {2, 0, '.'}, {0, 1, 'R'}, {1, 1, '.'}, {0, 2, '.'}}, 3),
    row("Up", {100, 50}, "^", {100, 49}, {{100, 46, 'R'}, {100, 45, '.'}, {100, 52, '.'}}, 24),
    row("Down", {100, 50}, "V", {100, 51}, {{100, 53, 'R'}, {100, 54, '.'}, {100, 47, '.'}}, 24),
    row("Left", {100, 50}, "<", {99, 50}, {{96, 50, 'R'}, {95, 50, '.'}, {102, 50, '.'}}, 24),
    row("Right", {100, 50}, ">", {101, 50}, {{103, 50, 'R'}, {104, 50, '.'}, {97, 50, '.'}}, 24),
    // Two marks one pixel apart: 24 pixels each; each of their 6 rows grows by one pixel.
    row("LeftThenRight", {100, 50}, "<>", {100, 50}, {{96, 50, 'R'}, {102, 50, 'R'}}, 30),
    row("OffTheLeftEdge", {1, 100}, "<<<<<<", {-5, 100}, {{0, 100, 'R'}, {2, 100, 'R'}, {3, 100, '.'}}),
    row("OffTheLeftEdgeAndBack", {1, 100}, "<<<<<<>>>>>>>>", {3, 100}, {{5, 100, 'R'}, {6, 100, '.'}}),
    row("OffTheTopEdge", {100, 1}, "^^^^^^", {100, -5}, {{100, 2, 'R'}, {100, 3, '.'}}),
    row("OffTheRightEdgeAndBack", {198, 100}, ">>>>>>>>>><<<<<<<<<<<<", {196, 100}, {{193, 100, 'R'}, {192, 100, '.'}}),
    row("OffTheBottomEdge", {100, 198}, "VVVVVV", {100, 204}, {{100, 199, 'R'}, {100, 198, 'R'}}),
    // Far outside nothing shows; a mark never lands anywhere else.
    row("WrapPastTheLargestX", {INT32_MAX, 0}, ">", {INT32_MIN, 0}, {}, 0),
    row("WrapBackPastTheSmallestX", {INT32_MAX, 0}, "><", {INT32_MAX, 0}, {}, 0),
    row("WrapPastTheSmallestY", {5, INT32_MIN}, "^", {5, INT32_MAX}, {}, 0),
    row("WrapPastTheLargestY", {5, INT32_MAX}, "V", {5, INT32_MIN}, {}, 0),
    // The result marks in black and moves nothing; pressing it again changes nothing.
    row("ResultAfterSteps", {100, 50}, ">R", {101, 50}, {{101, 50, 'K'}, {98, 50, 'R'}, {97, 50, '.'}}, 24),
    row("ResultTwice", {100, 50}, ">RR", {101, 50}, {{101, 50, 'K'}, {98, 50, 'R'}}, 24)),
    [](const ::testing::TestParamInfo<Sequence>& row) { return std::string(row.param.name); });
// clang-format on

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
    EXPECT_EQ(mark(presses.field), (Picture{"..KK..", ".KKKK.", "KKKKKK", "KKKKKK", ".KKKK.", "..KK.."}));
}

TEST_F(Result, AfterAnEarlierStepKeepsTheRedRim)
{
    Presses presses;
    presses.run("^SR");
    const Picture once = picture(presses.field, 0, 0, 200, 200);
    EXPECT_EQ(mark(presses.field), (Picture{"..RR..", ".RKKR.", "RKKKKR", "RKKKKR", ".RKKR.", "..RR.."}));

    presses.run("R");
    EXPECT_EQ(picture(presses.field, 0, 0, 200, 200), once);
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
