#pragma once

#include <cstdint>

namespace exercise {

// The rows of the ellipse that GDI draws in a box of width by height pixels, both at least 3:
// each row of the box holds one run of the ellipse's pixels, set in from both sides of the box
// by the same number of pixels, or none.
//
// Writes that inset for the box's rows firstRow <= row < endRow (counted from the box's top row,
// which is row 0) to insets[row - firstRow], and -1 for a row without pixels. Requires
// 0 <= firstRow <= endRow <= height.
void ellipseRowInsets(std::int64_t width, std::int64_t height, std::int64_t firstRow, std::int64_t endRow,
                      std::int64_t* insets);

} // namespace exercise
