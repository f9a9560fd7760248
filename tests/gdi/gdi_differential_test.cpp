// The field against GDI: every picture is drawn by the field and, through the probe under Wine,
// by GDI itself, and the two must agree pixel for pixel.
//
// One fault of Wine's own is set apart: with a solid brush it sometimes paints brush pixels in
// rows of a narrow, tall ellipse that the ellipse does not reach, even across the whole field.
// A picture counts as that fault only when every difference is the brush colour in Wine's picture
// and white in ours, in a row where Wine drew nothing but the brush colour. Each test reports
// how many pictures it set apart; nothing else is excused.

#include "gdi_reference.h"

#include "exercise/commands.h"
#include "exercise/position.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace exercise;
using gdi::Drawing;
using gdi::Operation;
using gdi::Picture;

namespace {

constexpr Colour clBlue{0, 0, 255};
constexpr Colour clGreen{0, 128, 0};

constexpr std::size_t bytesPerPixel = Field::BytesPerPixel;

Colour at(const std::uint8_t* bytes, int x, int y)
{
    const std::uint8_t* p
        = bytes + (static_cast<std::size_t>(y) * Field::Width + static_cast<std::size_t>(x)) * bytesPerPixel;
    return {p[0], p[1], p[2]};
}

const char* name(Operation operation)
{
    switch (operation) {
    case Operation::FillRect:
        return "FillRect";
    case Operation::Rectangle:
        return "Rectangle";
    case Operation::Ellipse:
        return "Ellipse";
    }
    return "?";
}

std::string describe(const Drawing& d)
{
    std::ostringstream out;
    out << name(d.operation) << '(' << d.box.left << ", " << d.box.top << ", " << d.box.right << ", "
        << d.box.bottom << ") pen " << int{d.pen.red} << ',' << int{d.pen.green} << ',' << int{d.pen.blue}
        << " brush " << int{d.brush.red} << ',' << int{d.brush.green} << ',' << int{d.brush.blue}
        << (d.style == bsSolid ? " solid" : " clear");
    return out.str();
}

// Both pictures around the differences, as letters: '.' white, 'P' pen, 'B' brush, '?' other.
std::string showDifference(const Drawing& d, const std::uint8_t* gdi, const std::uint8_t* ours)
{
    int left = Field::Width, top = Field::Height, right = -1, bottom = -1;
    for (int y = 0; y < Field::Height; ++y) {
        for (int x = 0; x < Field::Width; ++x) {
            if (at(gdi, x, y) != at(ours, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    left = std::max(0, left - 3);
    top = std::max(0, top - 3);
    right = std::min(Field::Width - 1, std::min(right + 3, left + 70));
    bottom = std::min(Field::Height - 1, std::min(bottom + 3, top + 70));
    const auto letter = [&](Colour c) {
        return c == clWhite ? '.' : c == d.pen ? 'P' : c == d.brush ? 'B' : '?';
    };
    std::ostringstream out;
    out << "  GDI | field, columns " << left << ".." << right << ", rows " << top << ".." << bottom << '\n';
    for (int y = top; y <= bottom; ++y) {
        std::string a, b;
        for (int x = left; x <= right; ++x) {
            a += letter(at(gdi, x, y));
            b += letter(at(ours, x, y));
        }
        out << "  " << a << " | " << b << '\n';
    }
    return out.str();
}

// Wine's fault, by the rule above.
bool isWineFault(const Drawing& d, const std::uint8_t* gdi, const std::uint8_t* ours)
{
    for (int y = 0; y < Field::Height; ++y) {
        bool differs = false;
        bool onlyBrush = true;
        bool oursUntouched = true;
        for (int x = 0; x < Field::Width; ++x) {
            const Colour g = at(gdi, x, y);
            const Colour o = at(ours, x, y);
            if (g != o) {
                if (g != d.brush || o != clWhite) {
                    return false;
                }
                differs = true;
            }
            onlyBrush = onlyBrush && (g == clWhite || g == d.brush);
            oursUntouched = oursUntouched && o == clWhite;
        }
        // With the pen in the brush colour a rim pixel looks like a brush pixel, so a row that
        // the ellipse reaches is never excused.
        if (differs && (!onlyBrush || !oursUntouched)) {
            return false;
        }
    }
    return true;
}

// Draws each drawing on a white field of its own, with the field and with GDI, and expects the
// same pixels. Returns how many pictures were set apart as Wine's fault.
int expectSameAsGdi(const std::vector<Drawing>& drawings)
{
    std::vector<Picture> pictures;
    pictures.reserve(drawings.size());
    for (const Drawing& d : drawings) {
        pictures.push_back({d});
    }
    const std::vector<gdi::Raster> rasters = gdi::drawWithGdi(pictures);
    int wineFaults = 0;
    int mismatches = 0;
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const Field field = gdi::drawWithField(pictures[i]);
        const std::uint8_t* ours = field.bits();
        const std::uint8_t* gdi = rasters[i].data();
        if (std::equal(rasters[i].begin(), rasters[i].end(), ours)) {
            continue;
        }
        if (isWineFault(drawings[i], gdi, ours)) {
            ++wineFaults;
            if (std::getenv("GDI_SHOW_WINE_FAULTS") != nullptr) {
                std::cout << "Wine's fault: " << describe(drawings[i]) << '\n';
            }
            continue;
        }
        ++mismatches;
        if (mismatches <= 5) {
            ADD_FAILURE() << describe(drawings[i]) << " differs from GDI:\n"
                          << showDifference(drawings[i], gdi, ours);
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << drawings.size() << " pictures";
    std::cout << "compared " << drawings.size()
              << " pictures with GDI; set apart as Wine's fault: " << wineFaults << '\n';
    ::testing::Test::RecordProperty("wine_faults", wineFaults);
    return wineFaults;
}

Drawing drawing(Operation operation, Rect box, BrushStyle style, Colour pen = clBlack, Colour brush = clRed)
{
    return {operation, box, pen, brush, style};
}

std::vector<Drawing> everyBoxUpTo(int side, Operation operation, Colour pen, Colour brush,
                                  std::initializer_list<BrushStyle> styles)
{
    std::vector<Drawing> drawings;
    for (const BrushStyle style : styles) {
        for (int w = 0; w <= side; ++w) {
            for (int h = 0; h <= side; ++h) {
                drawings.push_back(drawing(operation, {11, 7, 11 + w, 7 + h}, style, pen, brush));
            }
        }
    }
    return drawings;
}

} // namespace

TEST(GdiEllipse, EveryBoxUpTo64By64WithEitherBrush)
{
    expectSameAsGdi(everyBoxUpTo(64, Operation::Ellipse, clBlack, clRed, {bsSolid, bsClear}));
}

TEST(GdiRectangle, EveryBoxUpTo64By64WithEitherBrush)
{
    expectSameAsGdi(everyBoxUpTo(64, Operation::Rectangle, clBlack, clRed, {bsSolid, bsClear}));
}

TEST(GdiPenAndBrush, InTheSameColourAndInOtherColours)
{
    std::vector<Drawing> drawings;
    for (const Operation operation : {Operation::Ellipse, Operation::Rectangle}) {
        for (const auto& [pen, brush] : {std::pair{clRed, clRed}, std::pair{clBlue, clGreen}}) {
            const std::vector<Drawing> boxes = everyBoxUpTo(40, operation, pen, brush, {bsSolid});
            drawings.insert(drawings.end(), boxes.begin(), boxes.end());
        }
    }
    expectSameAsGdi(drawings);
}

TEST(GdiClipping, BoxesAcrossEachEdgeAndEachCorner)
{
    std::vector<Drawing> drawings;
    const std::vector<std::pair<int, int>> sizes{{3, 3}, {4, 5}, {6, 6}, {7, 13}, {20, 9}, {33, 64}};
    for (const auto& size : sizes) {
        // Plain names, not a structured binding: Clang before 16 cannot capture those.
        const int w = size.first;
        const int h = size.second;
        // Every offset at which the box crosses an edge, from just inside to just outside.
        std::vector<int> lefts;
        std::vector<int> tops;
        for (int d = -1; d <= w + 1; ++d) {
            lefts.push_back(-d);
            lefts.push_back(Field::Width - w + d);
        }
        for (int d = -1; d <= h + 1; ++d) {
            tops.push_back(-d);
            tops.push_back(Field::Height - h + d);
        }
        const auto add = [&](int left, int top) {
            const Rect box{left, top, left + w, top + h};
            drawings.push_back(drawing(Operation::Ellipse, box, bsSolid));
            drawings.push_back(drawing(Operation::Ellipse, box, bsClear));
            drawings.push_back(drawing(Operation::Rectangle, box, bsSolid));
            drawings.push_back(drawing(Operation::FillRect, box, bsSolid));
        };
        for (const int left : lefts) {
            add(left, 90); // the left and right edges
        }
        for (const int top : tops) {
            add(90, top); // the top and bottom edges
        }
        // The corners: every offset for small boxes, every third for the others.
        const std::size_t stride = w * h <= 64 ? 1 : 3;
        for (std::size_t i = 0; i < lefts.size(); i += stride) {
            for (std::size_t j = 0; j < tops.size(); j += stride) {
                add(lefts[i], tops[j]);
            }
        }
    }
    expectSameAsGdi(drawings);
}

TEST(GdiClipping, TheObjectMarkAtEveryClippedPosition)
{
    // The mark is the Ellipse on x - 3 .. x + 3; it is clipped for x < 3 or x > 197 and gone for
    // x <= -3 or x >= 203.
    std::vector<int> places{100};
    for (int v = -4; v <= 3; ++v) {
        places.push_back(v);
    }
    for (int v = 196; v <= 204; ++v) {
        places.push_back(v);
    }
    std::vector<Drawing> drawings;
    for (const int x : places) {
        for (const int y : places) {
            const Rect box{x - 3, y - 3, x + 3, y + 3};
            // As the set-up, a step and the result draw it.
            drawings.push_back(drawing(Operation::Ellipse, box, bsSolid, clBlack, clRed));
            drawings.push_back(drawing(Operation::Ellipse, box, bsSolid, clRed, clRed));
            drawings.push_back(drawing(Operation::Ellipse, box, bsSolid, clRed, clBlack));
        }
    }
    expectSameAsGdi(drawings);
}

TEST(GdiInvertedBoxes, AllThreeOperations)
{
    std::vector<Drawing> drawings;
    for (const Operation operation : {Operation::FillRect, Operation::Rectangle, Operation::Ellipse}) {
        for (const BrushStyle style : {bsSolid, bsClear}) {
            for (int w = 0; w <= 12; ++w) {
                for (int h = 0; h <= 12; ++h) {
                    const int l = 50;
                    const int t = 60;
                    drawings.push_back(drawing(operation, {l + w, t, l, t + h}, style));
                    drawings.push_back(drawing(operation, {l, t + h, l + w, t}, style));
                    drawings.push_back(drawing(operation, {l + w, t + h, l, t}, style));
                }
            }
            // Inverted and clipped.
            drawings.push_back(drawing(operation, {5, 30, -20, 10}, style));
            drawings.push_back(drawing(operation, {210, 199, 190, 180}, style));
            drawings.push_back(drawing(operation, {30, 3, 10, -9}, style));
            drawings.push_back(drawing(operation, {0, 200, -1, 199}, style));
        }
    }
    expectSameAsGdi(drawings);
}

TEST(GdiRandomBoxes, SeededBoxesUpTo400PixelsPartlyOrWhollyOutside)
{
    std::mt19937 random(20261222);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>{low, high}(random);
    };
    const std::vector<Colour> colours{clBlack, clRed, clBlue, clGreen};
    std::vector<Drawing> drawings;
    for (int i = 0; i < 600; ++i) {
        const int w = between(0, 400);
        const int h = between(0, 400);
        const int left = between(-450, 250);
        const int top = between(-450, 250);
        Rect box{left, top, left + w, top + h};
        if (between(0, 3) == 0) {
            std::swap(box.left, box.right);
        }
        if (between(0, 3) == 0) {
            std::swap(box.top, box.bottom);
        }
        const auto operation = static_cast<Operation>(between(0, 2));
        const BrushStyle style = between(0, 1) == 0 ? bsSolid : bsClear;
        const Colour pen = colours[static_cast<std::size_t>(between(0, 3))];
        const Colour brush = colours[static_cast<std::size_t>(between(1, 3))];
        drawings.push_back(drawing(operation, box, style, pen, brush));
    }
    expectSameAsGdi(drawings);
}

// Beyond 2^15 pixels a side the field works each row out on its own (see ellipse_rows.cpp).
TEST(GdiLargeEllipses, RowsWorkedOutOneByOneMatchTheTrace)
{
    std::vector<Drawing> drawings;
    const std::vector<Rect> boxes{
        {-39900, -20000, 150, 20100}, // the rim crosses the field from top to bottom
        {60, -20000, 40110, 20100}, // the same on the left
        {-30000, -40000, 230, 180}, // the bottom right quarter's rim
        {100 - 35000, 120, 100 + 35000, 400}, // flat: the top row runs across the field
        {100 - 50000, -300, 100 + 50000, 60}, // flat: the bottom rows
        {95, 100 - 40000, 105, 100 + 40000}, // narrow and tall, through the middle
    };
    for (const Rect& box : boxes) {
        for (const BrushStyle style : {bsSolid, bsClear}) {
            drawings.push_back(drawing(Operation::Ellipse, box, style, clBlack, clRed));
        }
    }
    expectSameAsGdi(drawings);
}

// A lesson as the commands draw it against the same calls made with GDI: a set-up, a walk to the
// target's centre and on across its rim, the result, and a second set-up, which draws with the
// pen that the steps left red. The field is compared after the result and after the second set-up.
TEST(GdiLesson, ATrackItsResultAndTheNextSetUp)
{
    Field field;
    Picture calls;
    Colour pen = clBlack;
    const Rect everything{0, 0, Field::Width, Field::Height};
    const auto mark = [](std::int32_t x, std::int32_t y) { return Rect{x - 3, y - 3, x + 3, y + 3}; };
    const auto setUpAsGdi = [&](std::uint64_t tick) {
        setUp(field, tick);
        calls.push_back({Operation::FillRect, everything, pen, clWhite, bsSolid});
        calls.push_back({Operation::Ellipse, mark(X1, Y1), pen, clRed, bsSolid});
        calls.push_back({Operation::Rectangle, {80, 80, 120, 120}, pen, clRed, bsClear});
    };
    const auto stepAsGdi = [&](Direction direction) {
        const std::int32_t x = X1 + (direction == Direction::Right) - (direction == Direction::Left);
        const std::int32_t y = Y1 + (direction == Direction::Down) - (direction == Direction::Up);
        const Stepped stepped = step(field, direction);
        EXPECT_EQ(stepped.x, x);
        EXPECT_EQ(stepped.y, y);
        pen = clRed;
        calls.push_back({Operation::Ellipse, mark(x, y), pen, clRed, bsSolid});
    };

    setUpAsGdi(4242);
    ASSERT_NE(X1, 100) << "the walk should cross columns";
    while (X1 != 100) {
        stepAsGdi(X1 < 100 ? Direction::Right : Direction::Left);
    }
    while (Y1 != 100) {
        stepAsGdi(Y1 < 100 ? Direction::Down : Direction::Up);
    }
    for (int i = 0; i < 24; ++i) {
        stepAsGdi(i < 12 ? Direction::Right : Direction::Down);
    }
    result(field);
    calls.push_back({Operation::Ellipse, mark(X1, Y1), pen, clBlack, bsSolid});
    const gdi::Raster afterResult(field.bits(),
                                  field.bits() + gdi::Raster::size_type{Field::BytesPerLine} * Field::Height);
    const Picture lesson = calls;

    setUpAsGdi(4243);
    const std::vector<gdi::Raster> rasters = gdi::drawWithGdi({lesson, calls});
    EXPECT_TRUE(rasters[0] == afterResult)
        << showDifference(lesson.back(), rasters[0].data(), afterResult.data());
    EXPECT_TRUE(std::equal(rasters[1].begin(), rasters[1].end(), field.bits()))
        << showDifference(calls.back(), rasters[1].data(), field.bits());
}
