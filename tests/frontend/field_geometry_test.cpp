#include "frontend/field_geometry.h"

#include "exercise/field.h"
#include "field_scales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace frontend {

void PrintTo(const DeviceBox& box, std::ostream* out)
{
    *out << "(" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << ")";
}

} // namespace frontend

void PrintTo(const FieldScale& row, std::ostream* out)
{
    *out << "scale " << row.written << " (" << row.dpi << " DPI)";
}

namespace {

using exercise::Field;
using frontend::DeviceBox;
using frontend::fieldBlock;
using frontend::fieldGeometry;

// The scales that every edition's tests show the field at.
class FieldAtScale : public testing::TestWithParam<FieldScale> { };

TEST_P(FieldAtScale, IsTheTablesWholeBlocksCentredInTheBox)
{
    const FieldScale& row = GetParam();
    // The box as every edition scales the layout's 200 by 200, rounded to whole device pixels.
    EXPECT_EQ(std::lround(Field::Width * row.scale), row.box);
    const frontend::FieldGeometry shown = fieldGeometry(row.scale, row.box, row.box);
    EXPECT_EQ(shown.block, row.block);
    const int side = Field::Width * row.block;
    EXPECT_EQ(shown.square, (DeviceBox{row.origin, row.origin, row.origin + side, row.origin + side}));
    // Never cut: the view covers its box and the whole square.
    EXPECT_EQ(shown.view,
              (DeviceBox{std::min(0, row.origin), std::min(0, row.origin),
                         std::max(row.box, row.origin + side), std::max(row.box, row.origin + side)}));
    // A frame a block thick just outside the square, all around it.
    const int b = row.block;
    const int s = row.origin;
    const int e = row.origin + side;
    EXPECT_EQ(shown.frame[0], (DeviceBox{s - b, s - b, e + b, s}));
    EXPECT_EQ(shown.frame[1], (DeviceBox{s - b, e, e + b, e + b}));
    EXPECT_EQ(shown.frame[2], (DeviceBox{s - b, s, s, e}));
    EXPECT_EQ(shown.frame[3], (DeviceBox{e, s, e + b, e}));
}

INSTANTIATE_TEST_SUITE_P(Table, FieldAtScale, testing::ValuesIn(fieldScales(PROJECT1_FIELD_SCALES)),
                         [](const testing::TestParamInfo<FieldScale>& row) {
                             return "At" + std::to_string(row.param.dpi) + "Dpi";
                         });

TEST(FieldBlock, CountsAScaleJustBelowAWholeNumberAsThatNumber)
{
    struct Row {
        double scale;
        int block;
    };
    for (const Row row : {
             // Below 1, as a browser zoomed out has it: still a device pixel for each field pixel.
             Row{0.5, 1},
             Row{1.0 - 1.0 / 64, 1},
             Row{1.99, 2},
             Row{2.0 - 1.0 / 64 + 1e-9, 2},
             Row{2.0 - 1.0 / 64 - 1e-9, 1},
             Row{2.999, 3},
             Row{4.5, 4},
         }) {
        EXPECT_EQ(fieldBlock(row.scale), row.block) << row.scale;
    }
}

TEST(FieldGeometry, CentresTheSquareOnEachAxisOfItsOwnBox)
{
    // A box wider than it is high: each axis keeps its own origin, rounded down.
    const frontend::FieldGeometry shown = fieldGeometry(1.5, 301, 298);
    EXPECT_EQ(shown.square, (DeviceBox{50, 49, 250, 249}));
    EXPECT_EQ(shown.view, (DeviceBox{0, 0, 301, 298}));
    // Three device pixels short: one more before than after, so that the far side is not cut more.
    const frontend::FieldGeometry tight = fieldGeometry(2, 397, 399);
    EXPECT_EQ(tight.square, (DeviceBox{-2, -1, 398, 399}));
    EXPECT_EQ(tight.view, (DeviceBox{-2, -1, 398, 399}));
}

} // namespace
