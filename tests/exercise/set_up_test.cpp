#include "exercise/commands.h"
#include "exercise/position.h"

#include "field_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>
#include <utility>

using namespace exercise;

namespace {

class SetUpCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        X1 = 0;
        Y1 = 0;
    }

    // The colour every pixel must have after a set-up at (X1, Y1) whose rims are drawn in rim.
    void expectSetUpField(Colour rim)
    {
        Field reference;
        reference.FillRect(Rect{0, 0, 0, 0});
        for (int y = 0; y < Field::Height; ++y) {
            for (int x = 0; x < Field::Width; ++x) {
                const bool onTarget = (x == 80 || x == 119) && y >= 80 && y <= 119;
                const bool onTargetRow = (y == 80 || y == 119) && x >= 80 && x <= 119;
                const int dx = x - X1;
                const int dy = y - Y1;
                const bool inMarkBox = dx >= -3 && dx <= 2 && dy >= -3 && dy <= 2;
                Colour expected = clWhite;
                if (onTarget || onTargetRow) {
                    expected = rim;
                } else if (inMarkBox) {
                    expected = markPixel(dx + 3, dy + 3, rim);
                }
                ASSERT_EQ(field.pixel(x, y), expected)
                    << "pixel " << x << "," << y << ", object at " << X1 << "," << Y1;
            }
        }
    }

    static Colour markPixel(int column, int row, Colour rim)
    {
        static constexpr std::array<std::string_view, 6> mark{
            "..##..", ".#RR#.", "#RRRR#", "#RRRR#", ".#RR#.", "..##..",
        };
        const char c = mark[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        return c == '.' ? clWhite : c == 'R' ? clRed : rim;
    }

    Field field;
};

} // namespace

TEST_F(SetUpCommand, ClearsThePlacesTheObjectAndDrawsTheTargetWithBlackRimsBeforeAnyStep)
{
    // Earlier marks of every kind must go, wherever they were.
    field.Brush.Color = clBlack;
    field.FillRect(Rect{0, 0, 200, 200});

    setUp(field, 12345);
    ASSERT_GE(X1, 0);
    ASSERT_LT(X1, 200);
    ASSERT_GE(Y1, 0);
    ASSERT_LT(Y1, 200);
    expectSetUpField(clBlack);

    EXPECT_EQ(field.Pen.Color, clBlack) << "the set-up leaves the pen alone";
    EXPECT_EQ(field.Brush.Style, bsClear);
}

TEST_F(SetUpCommand, AfterAStepBothRimsAreRedAndTheTrackIsGone)
{
    setUp(field, 1);
    for (int i = 0; i < 30; ++i) {
        step(field, i % 2 ? Direction::Right : Direction::Down);
    }
    result(field);

    setUp(field, 2);
    expectSetUpField(clRed);
}

TEST_F(SetUpCommand, TheSameTickGivesTheSamePositionAndAFreshFieldWorksToo)
{
    setUp(field, 987654321);
    const std::pair first{X1, Y1};

    Field other; // never drawn on: the set-up creates its surface
    X1 = Y1 = -7;
    setUp(other, 987654321);
    EXPECT_EQ(std::pair(X1, Y1), first);
    EXPECT_EQ(picture(other, 0, 0, 200, 200), picture(field, 0, 0, 200, 200));
}

TEST_F(SetUpCommand, PositionsOverManyTicksCoverTheWholeFieldIndependently)
{
    std::set<int> xs;
    std::set<int> ys;
    std::set<std::pair<int, int>> points;
    int diagonal = 0;
    constexpr int runs = 20000;
    for (int tick = 0; tick < runs; ++tick) {
        Field scratch;
        setUp(scratch, static_cast<std::uint64_t>(tick) * 7919 + 1'700'000'000'000ULL);
        xs.insert(X1);
        ys.insert(Y1);
        points.insert({X1, Y1});
        diagonal += X1 == Y1 ? 1 : 0;
    }
    EXPECT_EQ(xs.size(), 200u);
    EXPECT_EQ(*xs.begin(), 0);
    EXPECT_EQ(*xs.rbegin(), 199);
    EXPECT_EQ(ys.size(), 200u);
    EXPECT_EQ(*ys.begin(), 0);
    EXPECT_EQ(*ys.rbegin(), 199);
    // 20,000 uniform draws from 40,000 points land on about 15,700 distinct ones and on the
    // diagonal about 100 times; a generator that ties y to x falls far outside both.
    EXPECT_GT(points.size(), 15000u);
    EXPECT_LT(diagonal, 200);
}

// Two clicks a millisecond apart read ticks one apart: their positions must be as unrelated as
// any two. A generator seeded straight from the tick without mixing it, such as a linear
// congruential one, moves the position by about the same step from one tick to the next.
TEST_F(SetUpCommand, SetUpsATickApartLandIndependently)
{
    std::set<std::pair<int, int>> steps;
    int sameColumn = 0;
    constexpr int runs = 20000;
    Field scratch;
    setUp(scratch, 1'766'389'000'000ULL);
    for (int tick = 1; tick <= runs; ++tick) {
        const int lastX = X1;
        const int lastY = Y1;
        setUp(scratch, 1'766'389'000'000ULL + static_cast<std::uint64_t>(tick));
        steps.insert({X1 - lastX, Y1 - lastY});
        sameColumn += X1 == lastX ? 1 : 0;
    }
    // 20,000 uniform moves among 399 by 399 differences land on about 17,000 distinct ones, and
    // keep the column about 100 times.
    EXPECT_GT(steps.size(), 15000u);
    EXPECT_GT(sameColumn, 50);
    EXPECT_LT(sameColumn, 200);
}
