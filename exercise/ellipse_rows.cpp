#include "exercise/ellipse_rows.h"

#include <algorithm>
#include <cmath>

namespace exercise {

namespace {

// Measured in half pixels from the box's centre, pixel centres lie at coordinates of the parity
// of width - 1 across and of height - 1 along, and the ellipse has the half-axes a = width - 1
// and b = height - 1:
//
//     f(x, y) = b^2 x^2 + a^2 y^2 - a^2 b^2,   negative inside, positive outside.
//
// The curve is traced through one quarter, from the outermost pixel of the middle row (x = a)
// up and inward to the vertical axis, in steps of one pixel (2 half pixels). From (x, y) the
// candidates are up (x, y + 2), diagonal (x - 2, y + 2) and inward (x - 2, y):
//   - diagonal inside:  go diagonal if f(up) + f(diagonal) >= 0, else up;
//   - otherwise:        go diagonal if f(inward) + f(diagonal) <= 0, else inward.
// The first point the trace reaches in a row is the row's outermost pixel; the row's run is
// mirrored about the vertical axis. The trace ends on reaching or crossing the axis, and a
// point past the axis counts for nothing, so that the rows above the last one it reaches stay
// empty: narrow, tall ellipses lose rows at their tips. The rows below the middle mirror those
// above it.
//
// With sides of at most 2^15 pixels every value of f and every sum of two stays below 2^62.
constexpr std::int64_t exactLimit = std::int64_t{1} << 15;

class Trace {
public:
    Trace(std::int64_t width, std::int64_t height)
        : a_(width - 1)
        , b_(height - 1)
        , aa_(a_ * a_)
        , bb_(b_ * b_)
        , aabb_(aa_ * bb_)
    {
    }

    void run(std::int64_t firstRow, std::int64_t endRow, std::int64_t* insets) const
    {
        // The rows wanted lie at most this far from the middle, in half pixels.
        const std::int64_t farthest = std::max(distance(firstRow), distance(endRow - 1));
        const auto record = [&](std::int64_t x, std::int64_t y) {
            const std::int64_t inset = (a_ - x) / 2;
            for (const std::int64_t row : {(b_ - y) / 2, (b_ + y) / 2}) {
                if (row >= firstRow && row < endRow) {
                    insets[row - firstRow] = inset;
                }
            }
        };
        std::int64_t x = a_;
        std::int64_t y = b_ % 2;
        record(x, y);
        while (x > 0 && y < farthest) {
            const std::int64_t diagonal = f(x - 2, y + 2);
            const bool rises = diagonal < 0 ? true : f(x - 2, y) + diagonal <= 0;
            const bool narrows = diagonal < 0 ? f(x, y + 2) + diagonal >= 0 : true;
            x -= narrows ? 2 : 0;
            y += rises ? 2 : 0;
            if (rises && x >= 0) {
                record(x, y);
            }
        }
    }

private:
    [[nodiscard]] std::int64_t f(std::int64_t x, std::int64_t y) const
    {
        return bb_ * x * x + aa_ * y * y - aabb_;
    }
    [[nodiscard]] std::int64_t distance(std::int64_t row) const
    {
        const std::int64_t d = 2 * row - b_;
        return d < 0 ? -d : d;
    }

    std::int64_t a_;
    std::int64_t b_;
    std::int64_t aa_;
    std::int64_t bb_;
    std::int64_t aabb_;
};

// The largest x of the parity of a, 0 <= x <= a, that is at most bound; -1 if there is none.
std::int64_t largestBelow(long double bound, std::int64_t a)
{
    if (bound < 0) {
        return -1;
    }
    auto x = bound >= static_cast<long double>(a) ? a : static_cast<std::int64_t>(std::floor(bound));
    if ((a - x) % 2 != 0) {
        --x;
    }
    return x;
}

// Beyond exactLimit the trace would overflow 64 bits and take as many steps as the box is wide.
// There each row is worked out on its own from the two tests that the trace's moves make. A row
// entered by an upward move has its outermost pixel at the largest x with
// f(x, y) + f(x - 2, y) < 0; a row entered from the inward part of the trace, at the largest x
// with f(x, y - 2) + f(x, y) <= 0; the row takes the larger. Tried against the trace on boxes
// from 300 to 123457 pixels a side, this gives the same rows, except that it keeps the rows at
// the tips of narrow ellipses that the trace loses.
void rowsOneByOne(std::int64_t width, std::int64_t height, std::int64_t firstRow, std::int64_t endRow,
                  std::int64_t* insets)
{
    const std::int64_t a = width - 1;
    const auto aa = static_cast<long double>(a) * static_cast<long double>(a);
    const auto b = static_cast<long double>(height - 1);
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const std::int64_t d = 2 * row - (height - 1);
        const auto y = static_cast<long double>(d < 0 ? -d : d);
        // (x - 1)^2 < a^2 (b^2 - y^2) / b^2 - 1
        const long double steep = aa * ((b - y) / b) * ((b + y) / b) - 1;
        const std::int64_t up = steep > 0 ? largestBelow(1 + std::sqrt(steep), a) : -1;
        // x^2 <= a^2 (b^2 - (y - 1)^2 - 1) / b^2
        const long double flat = ((b - y + 1) / b) * ((b + y - 1) / b) - 1 / (b * b);
        const std::int64_t in
            = flat >= 0 ? largestBelow(static_cast<long double>(a) * std::sqrt(flat), a) : -1;
        const std::int64_t x = std::max(up, in);
        insets[row - firstRow] = x < 0 ? -1 : (a - x) / 2;
    }
}

} // namespace

const EllipseRow* EllipseRows::plan(std::int64_t width, std::int64_t height, std::int64_t firstRow,
                                    std::int64_t endRow)
{
    width_ = width;
    height_ = height;
    firstRow_ = firstRow;
    endRow_ = endRow;
    // The rows wanted and one more on each side, whose runs decide where the rim is.
    const std::int64_t from = std::max<std::int64_t>(firstRow - 1, 0);
    const std::int64_t to = std::min(endRow + 1, height);
    std::array<std::int64_t, MaxRows + 2> insets{};
    ellipseRowInsets(width, height, from, to, insets.data());
    const auto insetOf = [&](std::int64_t row) {
        return row >= from && row < to ? insets[static_cast<std::size_t>(row - from)] : -1;
    };
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        EllipseRow& r = rows_[static_cast<std::size_t>(row - firstRow)];
        r.inset = insetOf(row);
        if (r.inset < 0) {
            continue;
        }
        const std::int64_t above = insetOf(row - 1);
        const std::int64_t below = insetOf(row + 1);
        // Inside are the pixels that are neither the run's ends nor beyond the runs above and below.
        const std::int64_t inner = std::max({r.inset + 1, above, below});
        if (above < 0 || below < 0 || 2 * inner >= width) {
            r.rimLeft = width - r.inset; // all rim
            r.rimRight = r.inset;
        } else {
            r.rimLeft = inner;
            r.rimRight = inner;
        }
    }
    return rows_.data();
}

void ellipseRowInsets(std::int64_t width, std::int64_t height, std::int64_t firstRow, std::int64_t endRow,
                      std::int64_t* insets)
{
    if (width > exactLimit || height > exactLimit) {
        rowsOneByOne(width, height, firstRow, endRow, insets);
        return;
    }
    std::fill(insets, insets + (endRow - firstRow), -1);
    Trace(width, height).run(firstRow, endRow, insets);
}

} // namespace exercise
