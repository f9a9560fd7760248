#include "exercise/field.h"

#include "exercise/ellipse_rows.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <utility>

namespace exercise {

namespace {

int clamp(std::int64_t value, int limit)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit));
}

// Rectangle and Ellipse draw an inverted box as the box with its edges swapped.
void order(std::int64_t& low, std::int64_t& high)
{
    if (low > high) {
        std::swap(low, high);
    }
}

// FillRect fills an inverted box as a blit with a negative extent does: the pixels from the
// smaller edge, exclusive, to the larger, inclusive.
void mirror(std::int64_t& low, std::int64_t& high)
{
    if (low > high) {
        low = std::exchange(high, low) + 1;
        high += 1;
    }
}

// What GDI draws nothing for: an empty box, and a box of one pixel.
bool drawsNothing(std::int64_t width, std::int64_t height)
{
    return width == 0 || height == 0 || (width == 1 && height == 1);
}

// A box this thin is all rim, for Rectangle and Ellipse alike.
bool isAllRim(std::int64_t width, std::int64_t height)
{
    return width <= 2 || height <= 2;
}

} // namespace

void Field::beginDrawing()
{
    surfaceIsNew_ = !hasSurface();
    if (surfaceIsNew_) {
        bytes_.assign(static_cast<std::size_t>(BytesPerLine) * Height, 255);
    }
    written_ = Written{};
}

Rect Field::changed()
{
    if (std::exchange(surfaceIsNew_, false)) {
        return {0, 0, Width, Height};
    }
    if (written_.right <= written_.left) {
        return {};
    }
    return {written_.left, written_.top, written_.right, written_.bottom};
}

std::size_t Field::offset(int x, int y)
{
    return static_cast<std::size_t>(y) * BytesPerLine + static_cast<std::size_t>(x) * BytesPerPixel;
}

void Field::run(std::int64_t y, std::int64_t left, std::int64_t right, Colour colour)
{
    if (y < 0 || y >= Height) {
        return;
    }
    const int from = clamp(left, Width);
    const int to = clamp(right, Width);
    if (from >= to) {
        return;
    }
    const int row = static_cast<int>(y);
    std::uint8_t* p = bytes_.data() + offset(from, row);
    std::uint8_t* const end = p + static_cast<std::size_t>(to - from) * BytesPerPixel;
    for (; p != end; p += BytesPerPixel) {
        p[0] = colour.red;
        p[1] = colour.green;
        p[2] = colour.blue;
    }
    if (written_.right <= written_.left) {
        written_ = Written{from, row, to, row + 1};
    } else {
        written_.left = std::min(written_.left, from);
        written_.right = std::max(written_.right, to);
        written_.top = std::min(written_.top, row);
        written_.bottom = std::max(written_.bottom, row + 1);
    }
}

void Field::block(const Rect& box, Colour colour)
{
    const int left = clamp(box.left, Width);
    const int right = clamp(box.right, Width);
    const int top = clamp(box.top, Height);
    const int bottom = clamp(box.bottom, Height);
    if (left >= right || top >= bottom) {
        return;
    }
    run(top, left, right, colour);
    // The other rows are copies of the first.
    const std::size_t from = offset(left, top);
    const auto length = static_cast<std::size_t>(right - left) * BytesPerPixel;
    for (int y = top + 1; y < bottom; ++y) {
        std::memcpy(bytes_.data() + offset(left, y), bytes_.data() + from, length);
    }
    written_.bottom = std::max(written_.bottom, bottom);
}

Colour Field::pixel(int x, int y) const
{
    assert(hasSurface() && x >= 0 && x < Width && y >= 0 && y < Height);
    const std::uint8_t* p = bytes_.data() + offset(x, y);
    return {p[0], p[1], p[2]};
}

Rect Field::FillRect(const Rect& box)
{
    beginDrawing();
    Rect filled = box;
    mirror(filled.left, filled.right);
    mirror(filled.top, filled.bottom);
    block(filled, Brush.Color);
    return changed();
}

Rect Field::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    beginDrawing();
    order(left, right);
    order(top, bottom);
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    if (drawsNothing(width, height)) {
        return changed();
    }
    if (isAllRim(width, height)) {
        block({left, top, right, bottom}, Pen.Color);
        return changed();
    }
    block({left, top, right, top + 1}, Pen.Color);
    block({left, bottom - 1, right, bottom}, Pen.Color);
    const std::int64_t first = std::max<std::int64_t>(top + 1, 0);
    const std::int64_t end = std::min<std::int64_t>(bottom - 1, Height);
    for (std::int64_t y = first; y < end; ++y) {
        run(y, left, left + 1, Pen.Color);
        if (Brush.Style == bsSolid) {
            run(y, left + 1, right - 1, Brush.Color);
        }
        run(y, right - 1, right, Pen.Color);
    }
    return changed();
}

Rect Field::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    beginDrawing();
    order(left, right);
    order(top, bottom);
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    if (drawsNothing(width, height)) {
        return changed();
    }
    if (isAllRim(width, height)) {
        block({left, top, right, bottom}, Pen.Color);
        return changed();
    }
    const std::int64_t first = std::max<std::int64_t>(top, 0);
    const std::int64_t end = std::min<std::int64_t>(bottom, Height);
    if (first >= end || right <= 0 || left >= Width) {
        return changed();
    }
    // The visible rows and one more on each side, whose runs decide where the rim is.
    const std::int64_t firstRow = std::max(first - 1, top) - top;
    const std::int64_t endRow = std::min(end + 1, bottom) - top;
    std::array<std::int64_t, Height + 2> insets{};
    ellipseRowInsets(width, height, firstRow, endRow, insets.data());
    const auto insetOf = [&](std::int64_t y) {
        const std::int64_t row = y - top;
        return row >= firstRow && row < endRow ? insets[static_cast<std::size_t>(row - firstRow)] : -1;
    };

    // The rim is every pixel of the ellipse with a left, right, upper or lower neighbour outside
    // it: in each row the run's two ends and whatever the rows above and below do not cover.
    for (std::int64_t y = first; y < end; ++y) {
        const std::int64_t inset = insetOf(y);
        if (inset < 0) {
            continue;
        }
        const std::int64_t above = insetOf(y - 1);
        const std::int64_t below = insetOf(y + 1);
        const std::int64_t inner = std::max({inset + 1, above, below});
        if (above < 0 || below < 0 || 2 * inner >= width) {
            run(y, left + inset, right - inset, Pen.Color);
            continue;
        }
        run(y, left + inset, left + inner, Pen.Color);
        if (Brush.Style == bsSolid) {
            run(y, left + inner, right - inner, Brush.Color);
        }
        run(y, right - inner, right - inset, Pen.Color);
    }
    return changed();
}

} // namespace exercise
