#include "exercise/field.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <utility>

namespace exercise {

namespace {

int clamp(std::int64_t value, int limit)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit));
}

std::uint64_t distance(std::int64_t a, std::int64_t b)
{
    return a < b ? static_cast<std::uint64_t>(b - a) : static_cast<std::uint64_t>(a - b);
}

// A pixel belongs to the ellipse inscribed in a box when its centre does. In half pixels, with
// u and v the centre's distances from the ellipse's centre and w and h the box's sides, that is
// (u/w)^2 + (v/h)^2 <= 1. Only distances enter it, so every ellipse is exactly symmetric; it
// reaches all four sides of every box whose sides differ less than fourfold.
class InscribedEllipse {
public:
    explicit InscribedEllipse(const Rect& box)
        : box_(box)
        , w_(distance(box.left, box.right))
        , h_(distance(box.top, box.bottom))
        , exact_(w_ <= exactLimit && h_ <= exactLimit)
    {
    }

    [[nodiscard]] bool contains(std::int64_t x, std::int64_t y) const
    {
        if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) {
            return false;
        }
        const std::uint64_t u = distance(2 * x + 1, box_.left + box_.right);
        const std::uint64_t v = distance(2 * y + 1, box_.top + box_.bottom);
        if (exact_) {
            return u * u * h_ * h_ + v * v * w_ * w_ <= w_ * w_ * h_ * h_;
        }
        const long double across = static_cast<long double>(u) / static_cast<long double>(w_);
        const long double along = static_cast<long double>(v) / static_cast<long double>(h_);
        return across * across + along * along <= 1.0L;
    }

private:
    // Exact while the products fit in 64 bits, that is for boxes up to 32768 pixels a side.
    // Equality is impossible (u and w differ in parity, which no Pythagorean ratio allows), so
    // for larger boxes rounding can only move a rim pixel of an ellipse far larger than the field.
    static constexpr std::uint64_t exactLimit = 1U << 15;

    Rect box_;
    std::uint64_t w_;
    std::uint64_t h_;
    bool exact_;
};

} // namespace

Field::Span Field::beginDrawing(const Rect& box)
{
    surfaceIsNew_ = !hasSurface();
    if (surfaceIsNew_) {
        bytes_.assign(static_cast<std::size_t>(BytesPerLine) * Height, 255);
    }
    return {clamp(box.left, Width), clamp(box.top, Height), clamp(box.right, Width),
            clamp(box.bottom, Height)};
}

Rect Field::changedBy(const Span& span)
{
    if (std::exchange(surfaceIsNew_, false)) {
        return {0, 0, Width, Height};
    }
    if (span.isEmpty()) {
        return {};
    }
    return {span.left, span.top, span.right, span.bottom};
}

std::size_t Field::offset(int x, int y)
{
    return static_cast<std::size_t>(y) * BytesPerLine + static_cast<std::size_t>(x) * BytesPerPixel;
}

void Field::put(int x, int y, Colour colour)
{
    std::uint8_t* p = bytes_.data() + offset(x, y);
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
}

Colour Field::pixel(int x, int y) const
{
    assert(hasSurface() && x >= 0 && x < Width && y >= 0 && y < Height);
    const std::uint8_t* p = bytes_.data() + offset(x, y);
    return {p[0], p[1], p[2]};
}

Rect Field::FillRect(const Rect& box)
{
    const Span span = beginDrawing(box);
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            put(x, y, Brush.Color);
        }
    }
    return changedBy(span);
}

Rect Field::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const Span span = beginDrawing({left, top, right, bottom});
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            const bool rim = x == left || x == right - 1 || y == top || y == bottom - 1;
            if (rim) {
                put(x, y, Pen.Color);
            } else if (Brush.Style == bsSolid) {
                put(x, y, Brush.Color);
            }
        }
    }
    return changedBy(span);
}

Rect Field::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const Rect box{left, top, right, bottom};
    const Span span = beginDrawing(box);
    if (span.isEmpty()) {
        return changedBy(span);
    }
    const InscribedEllipse ellipse(box);
    // The rim is every inside pixel with a side neighbour outside: one pixel thick and closed, as
    // a 1-pixel pen draws it. Three rows of membership, each one pixel wider than the span on
    // both sides, roll down the box so that every pixel is tested once.
    using Row = std::array<bool, Width + 2>;
    std::array<Row, 3> rows;
    const int columns = span.right - span.left + 2;
    const auto test = [&](Row& row, std::int64_t y) {
        for (int i = 0; i < columns; ++i) {
            row[static_cast<std::size_t>(i)] = ellipse.contains(span.left - 1 + i, y);
        }
    };
    test(rows[0], span.top - 1);
    test(rows[1], span.top);
    for (int y = span.top; y < span.bottom; ++y) {
        const auto row = static_cast<std::size_t>(y - span.top);
        const Row& above = rows[row % 3];
        const Row& current = rows[(row + 1) % 3];
        Row& below = rows[(row + 2) % 3];
        test(below, y + 1);
        std::size_t i = 1; // x's place in the rows, which start one pixel left of the span
        for (int x = span.left; x < span.right; ++x, ++i) {
            if (!current[i]) {
                continue;
            }
            if (!current[i - 1] || !current[i + 1] || !above[i] || !below[i]) {
                put(x, y, Pen.Color);
            } else if (Brush.Style == bsSolid) {
                put(x, y, Brush.Color);
            }
        }
    }
    return changedBy(span);
}

} // namespace exercise
