#include "exercise/field.h"

#include "field_picture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using namespace exercise;
using Picture = std::vector<std::string>;

namespace {

// A field whose surface exists and is white.
Field whiteField()
{
    Field field;
    field.FillRect(Rect{0, 0, 0, 0});
    return field;
}

} // namespace

TEST(FieldSurface, DrawingStateAloneCreatesNoSurfaceAndTheFirstDrawingMakesItWhite)
{
    Field field;
    EXPECT_EQ(field.Pen.Color, clBlack);
    EXPECT_EQ(field.Brush.Color, clWhite);
    EXPECT_EQ(field.Brush.Style, bsSolid);

    field.Pen.Color = clRed;
    field.Brush.Color = clRed;
    field.Brush.Style = bsClear;
    EXPECT_FALSE(field.hasSurface());
    EXPECT_EQ(field.bits(), nullptr);

    // A box wholly outside still counts as the first drawing; the state set before it holds.
    field.Ellipse(-50, -50, -40, -40);
    ASSERT_TRUE(field.hasSurface());
    EXPECT_EQ(countNonWhite(field), 0);
    EXPECT_EQ(field.Pen.Color, clRed);
    EXPECT_EQ(field.Brush.Style, bsClear);
}

TEST(FieldFillRect, FillsExactlyTheBoxWithTheBrushWhateverItsStyle)
{
    for (const BrushStyle style : {bsSolid, bsClear}) {
        Field field = whiteField();
        field.Pen.Color = clBlack;
        field.Brush.Color = clRed;
        field.Brush.Style = style;
        field.FillRect(Rect{2, 1, 5, 3});
        EXPECT_EQ(picture(field, 0, 0, 7, 4),
                  (Picture{
                      ".......",
                      "..RRR..",
                      "..RRR..",
                      ".......",
                  }))
            << "style " << style;
    }
}

// An inverted box is filled as a blit with negative extents fills it: from the smaller edge,
// exclusive, to the larger, inclusive.
TEST(FieldFillRect, InvertedBoxesFillTheMirroredBox)
{
    Field field = whiteField();
    field.Brush.Color = clRed;
    field.FillRect(Rect{4, 1, 1, 3});
    field.FillRect(Rect{6, 4, 8, 2});
    field.FillRect(Rect{3, 6, 1, 4});
    field.FillRect(Rect{9, 1, 9, 0}); // empty across: nothing
    EXPECT_EQ(picture(field, 0, 0, 10, 7),
              (Picture{
                  "..........",
                  "..RRR.....",
                  "..RRR.....",
                  "......RR..",
                  "......RR..",
                  "..RR......",
                  "..RR......",
              }));
    EXPECT_EQ(field.FillRect(Rect{50, 50, 40, 40}), (Rect{41, 41, 51, 51}));
}

TEST(FieldRectangle, RimOnTheOutermostColumnsAndRowsInsideByStyle)
{
    Field field = whiteField();
    field.Pen.Color = clBlack;
    field.Brush.Color = clRed;
    field.Rectangle(1, 1, 6, 5);
    field.Brush.Style = bsClear;
    field.Rectangle(8, 1, 11, 4);
    // Small boxes: one or two pixels wide is all rim, whatever the brush; an empty box and a
    // box of one pixel draw nothing; an inverted box draws the box with its edges swapped.
    field.Rectangle(1, 6, 2, 9);
    field.Rectangle(9, 6, 11, 9);
    field.Rectangle(4, 6, 4, 9);
    field.Rectangle(7, 9, 8, 10);
    field.Rectangle(7, 8, 5, 6);
    EXPECT_EQ(picture(field, 0, 0, 12, 10),
              (Picture{
                  "............",
                  ".KKKKK..KKK.",
                  ".KRRRK..K.K.",
                  ".KRRRK..KKK.",
                  ".KKKKK......",
                  "............",
                  ".K...KK..KK.",
                  ".K...KK..KK.",
                  ".K.......KK.",
                  "............",
              }));
}

// The object mark is the 6 by 6 disc: 24 pixels, 12 of rim and 12 inside.
TEST(FieldEllipse, SmallDiscsHaveAOnePixelRimAndAFilledInside)
{
    Field field = whiteField();
    field.Pen.Color = clBlack;
    field.Brush.Color = clRed;
    field.Ellipse(1, 1, 7, 7);
    field.Ellipse(1, 8, 6, 13);
    field.Brush.Style = bsClear;
    field.Ellipse(9, 1, 15, 7);
    EXPECT_EQ(picture(field, 0, 0, 16, 14),
              (Picture{
                  "................",
                  "...KK......KK...",
                  "..KRRK....K..K..",
                  ".KRRRRK..K....K.",
                  ".KRRRRK..K....K.",
                  "..KRRK....K..K..",
                  "...KK......KK...",
                  "................",
                  "..KKK...........",
                  ".KRRRK..........",
                  ".KRRRK..........",
                  ".KRRRK..........",
                  "..KKK...........",
                  "................",
              }));
}

// 1 by 1 draws nothing, 2 by 2 and 2 by 5 are all rim, 3 by 3 is a plus sign.
TEST(FieldEllipse, TinyBoxes)
{
    Field field = whiteField();
    field.Pen.Color = clBlack;
    field.Brush.Color = clRed;
    field.Ellipse(1, 1, 2, 2);
    field.Ellipse(3, 1, 5, 3);
    field.Ellipse(6, 1, 9, 4);
    field.Ellipse(10, 1, 14, 5);
    field.Ellipse(15, 1, 17, 6);
    EXPECT_EQ(picture(field, 0, 0, 18, 7),
              (Picture{
                  "..................",
                  "...KK..K...KK..KK.",
                  "...KK.KRK.KRRK.KK.",
                  ".......K..KRRK.KK.",
                  "...........KK..KK.",
                  "...............KK.",
                  "..................",
              }));
}

// The curve is traced from the middle row toward the vertical axis and ends there, so the rows
// beyond the last one it reaches stay empty: 3 by 64 loses 9 rows at each end.
TEST(FieldEllipse, NarrowTallEllipsesLoseRowsAtTheirTips)
{
    Field field = whiteField();
    field.Pen.Color = clBlack;
    field.Brush.Color = clRed;
    field.Ellipse(10, 20, 13, 84);
    EXPECT_EQ(countNonWhite(field), 2 * 1 + 44 * 3) << "a 1-pixel tip and 44 rows of 3 pixels";
    EXPECT_EQ(picture(field, 9, 28, 14, 32), (Picture{".....", "..K..", ".KRK.", ".KRK."}));
    EXPECT_EQ(picture(field, 9, 72, 14, 76), (Picture{".KRK.", ".KRK.", "..K..", "....."}));
}

TEST(FieldEllipse, StaysInItsBoxIsSymmetricAndTouchesEverySideUnlessNarrowAndTall)
{
    for (int width = 1; width <= 41; width += 2) {
        for (int height = 1; height <= 44; height += 3) {
            Field field = whiteField();
            field.Brush.Color = clRed;
            const int left = 50;
            const int top = 60;
            field.Ellipse(left, top, left + width, top + height);

            bool touchesLeft = false;
            bool touchesTop = false;
            for (int y = top - 1; y <= top + height; ++y) {
                for (int x = left - 1; x <= left + width; ++x) {
                    const Colour c = field.pixel(x, y);
                    const bool insideBox = x >= left && x < left + width && y >= top && y < top + height;
                    if (!insideBox) {
                        ASSERT_EQ(c, clWhite) << width << "x" << height << " at " << x << "," << y;
                        continue;
                    }
                    const int mirroredX = 2 * left + width - 1 - x;
                    const int mirroredY = 2 * top + height - 1 - y;
                    ASSERT_EQ(c, field.pixel(mirroredX, y)) << width << "x" << height;
                    ASSERT_EQ(c, field.pixel(x, mirroredY)) << width << "x" << height;
                    touchesLeft = touchesLeft || (x == left && c != clWhite);
                    touchesTop = touchesTop || (y == top && c != clWhite);
                }
            }
            // A box of one pixel draws nothing; narrow, tall ones lose their tips (see above).
            const bool drawsNothing = width == 1 && height == 1;
            const bool narrowAndTall = width > 2 && width <= 8 && height > width;
            EXPECT_TRUE(drawsNothing || touchesLeft) << width << "x" << height;
            EXPECT_TRUE(drawsNothing || narrowAndTall || touchesTop) << width << "x" << height;
        }
    }
}

// A field keeps what it worked out for the last ellipse; a change of size or colour must not
// draw the old one.
TEST(FieldEllipse, ALaterEllipseOfAnotherSizeColourOrBrushStyleIsDrawnAfresh)
{
    struct Disc {
        int side;
        Colour pen;
        Colour brush;
        BrushStyle style = bsSolid;
    };
    const std::vector<Disc> discs{{6, clBlack, clRed},  {6, clRed, clRed},    {6, clRed, clBlack},
                                  {7, clRed, clBlack},  {16, clBlack, clRed}, {17, clBlack, clRed},
                                  {16, clRed, clBlack}, {6, clBlack, clRed},  {6, clBlack, clRed, bsClear},
                                  {6, clBlack, clRed}};
    Field reused = whiteField();
    for (const Disc& disc : discs) {
        reused.Brush.Color = clWhite;
        reused.FillRect(Rect{0, 0, Field::Width, Field::Height});
        reused.Pen.Color = disc.pen;
        reused.Brush.Color = disc.brush;
        reused.Brush.Style = disc.style;
        reused.Ellipse(20, 30, 20 + disc.side, 30 + disc.side);

        Field fresh = whiteField();
        fresh.Pen.Color = disc.pen;
        fresh.Brush.Color = disc.brush;
        fresh.Brush.Style = disc.style;
        fresh.Ellipse(20, 30, 20 + disc.side, 30 + disc.side);
        EXPECT_EQ(picture(reused, 0, 0, 50, 60), picture(fresh, 0, 0, 50, 60)) << "side " << disc.side;
    }
}

// A step draws the same ellipse one pixel from the last, and the field may then write only what
// differs. Whatever was drawn in between, the field must show the first ellipse and what came
// after it with the second one, whole, over them: for each size, pair of colours and move.
TEST(FieldEllipse, TheSameEllipseOnePixelFromTheLastShowsWholeOverWhatWasThere)
{
    struct Between {
        const char* name;
        void (*draw)(Field&);
    };
    const std::vector<Between> betweens{
        {"nothing", [](Field&) {}},
        {"the field cleared",
         [](Field& f) {
             const Colour brush = f.Brush.Color;
             f.Brush.Color = clWhite;
             f.FillRect(Rect{0, 0, Field::Width, Field::Height});
             f.Brush.Color = brush;
         }},
        {"a rectangle across the ellipse", [](Field& f) { f.Rectangle(48, 58, 60, 64); }},
    };
    const std::vector<std::pair<int, int>> sizes{{3, 3}, {5, 8}, {6, 6}, {16, 3}, {16, 16}};
    const std::vector<std::pair<Colour, Colour>> colours{{clBlack, clRed}, {clRed, clRed}};
    const std::vector<std::pair<int, int>> moves{{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    constexpr int x = 50;
    constexpr int y = 60;
    const auto ellipse = [](Field& f, int left, int top, std::pair<int, int> size) {
        f.Ellipse(left, top, left + size.first, top + size.second);
    };
    for (const Between& between : betweens) {
        for (const auto& size : sizes) {
            for (const auto& pair : colours) {
                // Named copies, not bindings: a lambda below uses them.
                const Colour pen = pair.first;
                const Colour brush = pair.second;
                for (const auto& [dx, dy] : moves) {
                    const auto start = [&] {
                        Field f = whiteField();
                        f.Pen.Color = pen;
                        f.Brush.Color = brush;
                        ellipse(f, x, y, size);
                        between.draw(f);
                        return f;
                    };
                    Field drawn = start();
                    ellipse(drawn, x + dx, y + dy, size);

                    // The second ellipse alone, on a field of its own, laid over the first.
                    Field expected = start();
                    Field alone = whiteField();
                    alone.Pen.Color = pen;
                    alone.Brush.Color = brush;
                    ellipse(alone, x + dx, y + dy, size);
                    expected.Brush.Color = clWhite;
                    for (int row = 0; row < Field::Height; ++row) {
                        for (int column = 0; column < Field::Width; ++column) {
                            if (alone.pixel(column, row) != clWhite) {
                                expected.Brush.Color = alone.pixel(column, row);
                                expected.FillRect(Rect{column, row, column + 1, row + 1});
                            }
                        }
                    }
                    EXPECT_EQ(picture(drawn, 40, 50, 70, 80), picture(expected, 40, 50, 70, 80))
                        << between.name << ", " << size.first << " by " << size.second << ", move " << dx
                        << ", " << dy;
                }
            }
        }
    }
}

TEST(FieldEllipse, LargeBoxesFillTheirInsideAndDrawTheRimOnlyWhereItCrossesTheField)
{
    Field field = whiteField();
    field.Brush.Color = clRed;
    // Centred on the field's middle and far larger than it: the field lies wholly inside.
    field.Ellipse(100 - 1'000'000'000LL, 100 - 1'000'000'000LL, 100 + 1'000'000'000LL, 100 + 1'000'000'000LL);
    EXPECT_EQ(picture(field, 0, 0, 3, 1), (Picture{"RRR"}));
    EXPECT_EQ(field.pixel(199, 199), clRed);

    // A circle of radius 100 centred on the top-left corner: its rim crosses the top row at 99.
    field.Brush.Color = clWhite;
    field.Ellipse(-100, -100, 100, 100);
    EXPECT_EQ(picture(field, 97, 0, 102, 1), (Picture{"..KRR"}));
    EXPECT_EQ(field.pixel(0, 0), clWhite);
    EXPECT_EQ(field.pixel(150, 150), clRed);
}

namespace {

enum class Shape { Fill, Outline, Disc };

void draw(Field& field, Shape shape, const Rect& box)
{
    switch (shape) {
    case Shape::Fill:
        field.FillRect(box);
        break;
    case Shape::Outline:
        field.Rectangle(box.left, box.top, box.right, box.bottom);
        break;
    case Shape::Disc:
        field.Ellipse(box.left, box.top, box.right, box.bottom);
        break;
    }
}

} // namespace

// A shape drawn partly outside the field must show exactly the part of the same shape, drawn in
// the open, that falls inside.
TEST(FieldClipping, APartlyOutsideShapeShowsExactlyItsInsidePart)
{
    constexpr int size = 9;
    const std::vector<std::pair<int, int>> corners{
        {-8, 50}, {-4, 50},   {-1, 50},  {195, 50}, {199, 50}, // left and right edges
        {50, -8}, {50, -4},   {50, -1},  {50, 195}, {50, 199}, // top and bottom edges
        {-4, -4}, {195, 195}, {-4, 195}, {195, -4}, // corners
    };
    for (const Shape shape : {Shape::Fill, Shape::Outline, Shape::Disc}) {
        Field open = whiteField();
        open.Pen.Color = clBlack;
        open.Brush.Color = clRed;
        draw(open, shape, Rect{100, 100, 100 + size, 100 + size});

        for (const auto& [left, top] : corners) {
            Field clipped = whiteField();
            clipped.Pen.Color = clBlack;
            clipped.Brush.Color = clRed;
            draw(clipped, shape, Rect{left, top, left + size, top + size});
            for (int y = 0; y < Field::Height; ++y) {
                for (int x = 0; x < Field::Width; ++x) {
                    const int dx = x - left;
                    const int dy = y - top;
                    const bool inShape = dx >= 0 && dx < size && dy >= 0 && dy < size;
                    const Colour expected = inShape ? open.pixel(100 + dx, 100 + dy) : clWhite;
                    ASSERT_EQ(clipped.pixel(x, y), expected)
                        << "shape " << static_cast<int>(shape) << " at " << left << "," << top << ", pixel "
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(FieldClipping, BoxesAtTheEndsOfTheCoordinateRangeDrawOnlyWhatFallsInside)
{
    constexpr std::int64_t lo = INT32_MIN;
    constexpr std::int64_t hi = INT32_MAX;
    const std::vector<Rect> farAway{
        {lo - 3, lo - 3, lo + 3, lo + 3},
        {hi - 3, hi - 3, hi + 3, hi + 3},
        {lo - 3, 0, lo + 3, 200},
        {0, hi - 3, 200, hi + 3},
        {lo, lo, 0, 0},
        {200, 200, hi, hi},
    };
    for (const Rect& box : farAway) {
        for (const Shape shape : {Shape::Fill, Shape::Outline, Shape::Disc}) {
            Field field = whiteField();
            field.Brush.Color = clRed;
            draw(field, shape, box);
            EXPECT_EQ(countNonWhite(field), 0) << box.left << "," << box.top;
        }
    }

    // The whole coordinate range: the rim lies outside and the inside covers the field.
    Field field = whiteField();
    field.Brush.Color = clBlack;
    field.Rectangle(lo, lo, hi, hi);
    EXPECT_EQ(field.pixel(0, 0), clBlack);
    EXPECT_EQ(field.pixel(199, 199), clBlack);
    field.Brush.Style = bsClear;
    field.Brush.Color = clRed;
    field.Rectangle(lo, lo, hi, hi);
    field.Ellipse(lo, lo, hi, hi);
    EXPECT_EQ(field.pixel(0, 0), clBlack);
    EXPECT_EQ(field.pixel(199, 199), clBlack);
}

TEST(FieldChanges, EachOperationReportsTheVisiblePartOfItsBox)
{
    Field field;
    EXPECT_EQ(field.Ellipse(10, 10, 16, 16), (Rect{0, 0, 200, 200})) << "a new surface changes everything";
    EXPECT_EQ(field.Ellipse(10, 10, 16, 16), (Rect{10, 10, 16, 16}));
    EXPECT_EQ(field.Rectangle(-5, 190, 3, 230), (Rect{0, 190, 3, 200}));
    EXPECT_EQ(field.FillRect(Rect{198, -4, 260, 2}), (Rect{198, 0, 200, 2}));

    EXPECT_TRUE(field.FillRect(Rect{300, 0, 400, 10}).isEmpty()) << "nothing inside the field was drawn";
    EXPECT_TRUE(field.Ellipse(-9, -9, -3, -3).isEmpty());
    EXPECT_TRUE(field.Rectangle(5, 5, 5, 9).isEmpty());
}

TEST(FieldChanges, UnitedBoxesHoldBothAndIgnoreEmptyOnes)
{
    const Rect a{10, 20, 30, 40};
    EXPECT_EQ(a.united(Rect{25, 5, 50, 22}), (Rect{10, 5, 50, 40}));
    EXPECT_EQ(a.united(Rect{}), a);
    EXPECT_EQ(Rect{}.united(a), a);
    EXPECT_EQ(a.united(Rect{100, 100, 90, 110}), a) << "an inverted box is empty";
}

// A copy is a field of its own, stamp and all: what is drawn on it leaves the original alone, and
// the original still knows where its own last mark is. Were the stamp shared, the original would
// take the copy's mark as its last and write only part of its next one.
TEST(FieldCopy, ACopyDrawsApartFromItsOriginal)
{
    const auto discs = [](Field& field, const std::vector<int>& lefts) {
        field.Brush.Color = clRed;
        for (const int left : lefts) {
            field.Ellipse(left, 30, left + 6, 36);
        }
    };
    const auto drawn = [&](const std::vector<int>& lefts) {
        Field field = whiteField();
        discs(field, lefts);
        return picture(field, 0, 0, 60, 60);
    };
    Field original = whiteField();
    discs(original, {20});

    Field copy = original;
    discs(copy, {25});
    EXPECT_EQ(picture(original, 0, 0, 60, 60), drawn({20})) << "drawing on the copy";
    discs(original, {26});
    EXPECT_EQ(picture(original, 0, 0, 60, 60), drawn({20, 26}));

    Field assigned = whiteField();
    assigned = copy;
    discs(assigned, {26});
    EXPECT_EQ(picture(assigned, 0, 0, 60, 60), drawn({20, 25, 26}));
    discs(copy, {24});
    EXPECT_EQ(picture(copy, 0, 0, 60, 60), drawn({20, 25, 24})) << "drawing on the field assigned";
}
