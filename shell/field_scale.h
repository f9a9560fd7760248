#pragma once

#include <QtGlobal>

// How the field sits in its box on a screen of a given scale (device pixels per logical pixel):
// each field pixel is one whole square block of device pixels, so that none is ever blended or
// resampled, and the blocks' square is centred in the box; the rest of the box shows the window.

// The side of a field pixel's block: the largest whole number not above the scale, never less
// than 1. A scale within 1/64 below a whole number counts as that number, to absorb rounding.
[[nodiscard]] int fieldBlockSize(qreal scale);

// Where the blocks' square starts on one axis of a box of the given side, both in device pixels.
// Rounded down; negative, cutting the field evenly, only where rounding made the box too small.
[[nodiscard]] int fieldOffset(int box, int square);
