// Long random sequences of the six commands, checked against a model of the exercise written
// from its rules alone: each pixel shows the colour of the last drawing that covered it.

#include "exercise/commands.h"
#include "exercise/position.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace exercise;

namespace {

constexpr int side = 200;

class ModelExercise {
public:
    // The object mark as it is meant to look: 'o' rim, 'i' inside.
    static constexpr std::array<std::string_view, 6> mark{"..oo..", ".oiio.", "oiiiio",
                                                          "oiiiio", ".oiio.", "..oo.."};

    void setUp(std::int32_t placedX, std::int32_t placedY)
    {
        beginDrawing();
        pixels_.fill(clWhite);
        x = placedX;
        y = placedY;
        drawMark(pen_, clRed);
        for (int i = 80; i < 120; ++i) {
            paint(i, 80, pen_);
            paint(i, 119, pen_);
            paint(80, i, pen_);
            paint(119, i, pen_);
        }
    }

    void step(int dx, int dy)
    {
        beginDrawing();
        x = wrap(std::int64_t{x} + dx);
        y = wrap(std::int64_t{y} + dy);
        pen_ = clRed;
        drawMark(clRed, clRed);
    }

    void result()
    {
        beginDrawing();
        drawMark(pen_, clBlack);
    }

    [[nodiscard]] Colour pixel(int px, int py) const
    {
        return pixels_[static_cast<std::size_t>(py * side + px)];
    }

    std::int32_t x = 0;
    std::int32_t y = 0;

private:
    static std::int32_t wrap(std::int64_t value)
    {
        const std::int64_t span = std::int64_t{1} << 32;
        std::int64_t wrapped = ((value - INT32_MIN) % span + span) % span + INT32_MIN;
        return static_cast<std::int32_t>(wrapped);
    }

    void beginDrawing()
    {
        if (!surface_) {
            pixels_.fill(clWhite);
            surface_ = true;
        }
    }

    void drawMark(Colour rim, Colour inside)
    {
        for (int row = 0; row < 6; ++row) {
            for (int column = 0; column < 6; ++column) {
                const char c = mark[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
                if (c != '.') {
                    paint(std::int64_t{x} - 3 + column, std::int64_t{y} - 3 + row, c == 'o' ? rim : inside);
                }
            }
        }
    }

    void paint(std::int64_t px, std::int64_t py, Colour colour)
    {
        if (px >= 0 && px < side && py >= 0 && py < side) {
            pixels_[static_cast<std::size_t>(py * side + px)] = colour;
        }
    }

    std::array<Colour, side * side> pixels_{};
    bool surface_ = false;
    Colour pen_ = clBlack;
};

// Whether a command's reported box lies within the mark's box around (x, y), clipped to the field;
// the command that made the surface reports all of it.
::testing::AssertionResult withinMarkBox(const Rect& changed, std::int32_t x, std::int32_t y, bool newSurface)
{
    if (newSurface) {
        return changed == Rect{0, 0, side, side}
            ? ::testing::AssertionSuccess()
            : ::testing::AssertionFailure() << "a new surface is all new";
    }
    if (changed.isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    const std::int64_t left = std::max<std::int64_t>(std::int64_t{x} - 3, 0);
    const std::int64_t top = std::max<std::int64_t>(std::int64_t{y} - 3, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + 3, side);
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + 3, side);
    if (changed.left >= left && changed.top >= top && changed.right <= right && changed.bottom <= bottom) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << "reported box " << changed.left << "," << changed.top << " to " << changed.right << ","
        << changed.bottom << " is not within the mark's";
}

// Compares the field with the model over a box of pixels, clipped to the field.
::testing::AssertionResult sameField(const Field& field, const ModelExercise& model, std::int64_t left,
                                     std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (!field.hasSurface()) {
        return ::testing::AssertionFailure() << "the field has no surface";
    }
    for (std::int64_t py = std::max<std::int64_t>(top, 0); py < std::min<std::int64_t>(bottom, side); ++py) {
        for (std::int64_t px = std::max<std::int64_t>(left, 0); px < std::min<std::int64_t>(right, side);
             ++px) {
            const int ix = static_cast<int>(px);
            const int iy = static_cast<int>(py);
            if (!(field.pixel(ix, iy) == model.pixel(ix, iy))) {
                return ::testing::AssertionFailure() << "pixel " << ix << "," << iy << " differs";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::uint32_t> seeds()
{
    if (const char* replay = std::getenv("PROJECT1_MODEL_SEED")) {
        return {static_cast<std::uint32_t>(std::strtoul(replay, nullptr, 10))};
    }
    return {1, 2, 3, 20261222};
}

// What a run went through, so that the test can tell that it exercised what it means to.
struct Coverage {
    int setUps = 0;
    int visibleSteps = 0;
    int visibleResults = 0;
    std::array<int, 4> edgeCrossings{}; // left, right, top, bottom
    int wraps = 0;
};

void runAgainstModel(std::uint32_t seed, int commands, Coverage& coverage)
{
    X1 = 0;
    Y1 = 0;
    Field field;
    ModelExercise model;
    std::mt19937 random{seed};
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };

    struct Walk {
        Direction direction;
        int dx;
        int dy;
    };
    const std::array<Walk, 4> walks{{{Direction::Up, 0, -1},
                                     {Direction::Down, 0, 1},
                                     {Direction::Left, -1, 0},
                                     {Direction::Right, 1, 0}}};

    int done = 0;
    // Asserts inside a lambda leave only the lambda; the run stops at the first failure by
    // asking for it after every check.
    const auto check = [&](bool wholeField) {
        ASSERT_EQ(X1, model.x) << "after command " << done;
        ASSERT_EQ(Y1, model.y) << "after command " << done;
        if (wholeField) {
            ASSERT_TRUE(sameField(field, model, 0, 0, side, side)) << "after command " << done;
        } else {
            ASSERT_TRUE(sameField(field, model, std::int64_t{X1} - 4, std::int64_t{Y1} - 4,
                                  std::int64_t{X1} + 4, std::int64_t{Y1} + 4))
                << "after command " << done;
        }
    };

    const auto inside = [](std::int32_t v) { return v >= 0 && v < side; };
    int jumpedWalks = 0; // walks since a jump to a 32-bit limit
    while (done < commands) {
        if (chance(25) || jumpedWalks > 3) {
            EXPECT_EQ(setUp(field, (std::uint64_t{random()} << 32) | random()).changed,
                      (Rect{0, 0, side, side}));
            ASSERT_TRUE(inside(X1) && inside(Y1));
            model.setUp(X1, Y1);
            jumpedWalks = 0;
            ++done;
            ++coverage.setUps;
            check(true);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        } else if (chance(30)) {
            const bool newSurface = !field.hasSurface();
            const Rect changed = result(field).changed;
            model.result();
            ASSERT_TRUE(withinMarkBox(changed, X1, Y1, newSurface)) << "after command " << done;
            ++done;
            coverage.visibleResults += inside(X1) && inside(Y1) ? 1 : 0;
            check(false);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        } else if (chance(3)) {
            // Jump next to a 32-bit limit, so that the next walks cross it.
            const std::int32_t near = static_cast<std::int32_t>(random() % 6);
            X1 = model.x = random() % 2 ? INT32_MAX - near : INT32_MIN + near;
            Y1 = model.y = random() % 2 ? INT32_MAX - near : static_cast<std::int32_t>(random() % side);
            jumpedWalks = 1;
        } else {
            // A walk, sometimes retraced. Off the field, walks mostly head back to it, so that
            // the object leaves and re-enters the field across every edge.
            std::size_t heading = random() % walks.size();
            if (jumpedWalks == 0 && chance(70)) {
                if (X1 < -10) {
                    heading = 3;
                } else if (X1 >= side + 10) {
                    heading = 2;
                } else if (Y1 < -10) {
                    heading = 1;
                } else if (Y1 >= side + 10) {
                    heading = 0;
                }
            }
            const Walk& walk = walks[heading];
            const Walk& back = walks[heading ^ 1];
            const int length = 1 + static_cast<int>(random() % (chance(50) ? 20 : 250));
            const bool retrace = chance(40);
            jumpedWalks += jumpedWalks > 0 ? 1 : 0;
            for (int i = 0; i < length * (retrace ? 2 : 1) && done < commands; ++i) {
                const Walk& now = i < length ? walk : back;
                const std::int32_t oldX = X1;
                const std::int32_t oldY = Y1;
                const bool newSurface = !field.hasSurface();
                const Stepped stepped = step(field, now.direction);
                model.step(now.dx, now.dy);
                ASSERT_EQ(stepped.x, model.x) << "after command " << done;
                ASSERT_EQ(stepped.y, model.y) << "after command " << done;
                ASSERT_TRUE(withinMarkBox(stepped.changed, X1, Y1, newSurface)) << "after command " << done;
                ++done;
                coverage.visibleSteps += inside(X1) && inside(Y1) ? 1 : 0;
                coverage.edgeCrossings[0] += (oldX == 0 && X1 == -1) ? 1 : 0;
                coverage.edgeCrossings[1] += (oldX == side - 1 && X1 == side) ? 1 : 0;
                coverage.edgeCrossings[2] += (oldY == 0 && Y1 == -1) ? 1 : 0;
                coverage.edgeCrossings[3] += (oldY == side - 1 && Y1 == side) ? 1 : 0;
                coverage.wraps += (std::int64_t{oldX} - X1 > 1 || std::int64_t{X1} - oldX > 1
                                   || std::int64_t{oldY} - Y1 > 1 || std::int64_t{Y1} - oldY > 1)
                    ? 1
                    : 0;
                check(done % 256 == 0);
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
        }
    }
    check(true);
}

} // namespace

TEST(Model, LongRandomSequencesMatchTheModelPixelForPixel)
{
    constexpr int commands = 30'000;
    for (const std::uint32_t seed : seeds()) {
        SCOPED_TRACE("seed " + std::to_string(seed)
                     + "; replay with PROJECT1_MODEL_SEED=" + std::to_string(seed));
        Coverage coverage;
        runAgainstModel(seed, commands, coverage);
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_GT(coverage.setUps, 100);
        EXPECT_GT(coverage.visibleSteps, commands / 3);
        EXPECT_GT(coverage.visibleResults, 50);
        for (const int crossings : coverage.edgeCrossings) {
            EXPECT_GT(crossings, 5);
        }
        EXPECT_GT(coverage.wraps, 0);
    }
}
