#pragma once

#include <array>

// Where the field shows on a screen of a given scale (device pixels per layout pixel), in every
// edition: each field pixel is one whole square block of device pixels, so that none is ever
// blended or resampled, and the blocks' square is centred in the field's box, the layout's 200 by
// 200 scaled as the window's other controls are. The rest of the box shows the window.
namespace frontend {

// A box of device pixels, left to right - 1 and top to bottom - 1.
struct DeviceBox {
    int left{};
    int top{};
    int right{};
    int bottom{};

    friend constexpr bool operator==(const DeviceBox&, const DeviceBox&) = default;
};

// The side of a field pixel's block: the largest whole number not above the scale, never less
// than 1. A scale within 1/64 below a whole number counts as that number, which absorbs a scale
// rounded down on its way to the program (a DPI of 191, a ratio kept in single precision).
[[nodiscard]] int fieldBlock(double scale);

// Where the blocks' square starts on one axis of a box of the given side: centred, rounded down.
// Negative where the square is larger than the box, which a scale just below a whole number
// makes it, by at most 3 device pixels: the square then overhangs the box as evenly as it can,
// and is never cut, so the view of the field covers the square wherever it overhangs
// (FieldGeometry::view). Clamping at 0 instead would cut the far side's field pixels off.
[[nodiscard]] int fieldOrigin(int box, int block);

// The field in a box of the given size at a scale, counted from the box's corner.
struct FieldGeometry {
    int block = 1;
    // The square of blocks, 200 blocks on a side.
    DeviceBox square;
    // What the view of the field covers: its box, and the square where it overhangs the box.
    DeviceBox view;
    // The field's edge, where the colour scheme needs one (field_edge.h): a frame a block thick
    // just outside the square, as four boxes: above and below it, corners included, then left
    // and right of it.
    std::array<DeviceBox, 4> frame;
};

[[nodiscard]] FieldGeometry fieldGeometry(double scale, int boxWidth, int boxHeight);

} // namespace frontend
