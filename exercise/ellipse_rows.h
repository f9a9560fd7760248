#pragma once

#include <array>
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

// One row of an ellipse's pixels, relative to its box: the pixels left + inset <= x < right - inset,
// of which those before left + rimLeft and from right - rimRight are rim and the rest inside.
// A row without pixels has inset -1.
struct EllipseRow {
    std::int64_t inset = -1;
    std::int64_t rimLeft = 0;
    std::int64_t rimRight = 0;
};

// The rows of an ellipse that a drawing needs, worked out once for each size and kept, since the
// same mark is drawn again and again.
class EllipseRows {
public:
    static constexpr int MaxRows = 200;

    // The rows firstRow <= row < endRow of the ellipse in a width by height box, which are at
    // most MaxRows. The rim is every pixel of the ellipse with a left, right, upper or lower
    // neighbour outside it. Requires width, height >= 3 and 0 <= firstRow <= endRow <= height.
    const EllipseRow* rows(std::int64_t width, std::int64_t height, std::int64_t firstRow,
                           std::int64_t endRow)
    {
        if (width == width_ && height == height_ && firstRow == firstRow_ && endRow == endRow_) {
            return rows_.data();
        }
        return plan(width, height, firstRow, endRow);
    }

private:
    const EllipseRow* plan(std::int64_t width, std::int64_t height, std::int64_t firstRow,
                           std::int64_t endRow);

    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::int64_t firstRow_ = 0;
    std::int64_t endRow_ = 0;
    std::array<EllipseRow, MaxRows> rows_{};
};

} // namespace exercise
