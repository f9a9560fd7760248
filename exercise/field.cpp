#include "field.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>

namespace exercise {

namespace {

int clamp(std::int64_t value, int limit)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, limit));
}

Rect unite(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

std::uint64_t distance(std::int64_t a, std::int64_t b)
{
    return a < b ? static_cast<std::uint64_t>(b - a) : static_cast<std::uint64_t>(a - b);
}

// A pixel belongs to the ellipse inscribed in the box when its centre does. In half pixels, with
// u and v the centre's distances from the ellipse's centre and w and h the box's sides, that is
// (u/w)^2 + (v/h)^2 <= 1. Only distances enter it, so every ellipse is exactly symmetric; it
// reaches all four sides of every box whose sides differ less than fourfold.
bool insideEllipse(const Rect& box, std::int64_t x, std::int64_t y)
{
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) {
        return false;
    }
    const std::uint64_t w = distance(box.left, box.right);
    const std::uint64_t h = distance(box.top, box.bottom);
    const std::uint64_t u = distance(2 * x + 1, box.left + box.right);
    const std::uint64_t v = distance(2 * y + 1, box.top + box.bottom);
    // Exact while the products fit in 64 bits, that is for boxes up to 32768 pixels a side.
    // Equality is impossible (u and w differ in parity, which no Pythagorean ratio allows), so
    // for larger boxes rounding can only move a rim pixel of an ellipse far larger than the field.
    constexpr std::uint64_t exactLimit = 1U << 15;
    if (w <= exactLimit && h <= exactLimit) {
        return u * u * h * h + v * v * w * w <= w * w * h * h;
    }
    const long double across = static_cast<long double>(u) / static_cast<long double>(w);
    const long double along = static_cast<long double>(v) / static_cast<long double>(h);
    return across * across + along * along <= 1.0L;
}

} // namespace

Field::Span Field::beginDrawing(const Rect& box)
{
    if (!hasSurface()) {
        bytes_.assign(static_cast<std::size_t>(BytesPerLine) * Height, 255);
        changed_ = Rect{0, 0, Width, Height};
    }
    const Span span{clamp(box.left, Width), clamp(box.top, Height), clamp(box.right, Width),
                    clamp(box.bottom, Height)};
    if (span.left < span.right && span.top < span.bottom) {
        const Rect written{span.left, span.top, span.right, span.bottom};
        changed_ = changed_ ? unite(*changed_, written) : written;
    }
    return span;
}

void Field::put(int x, int y, Colour colour)
{
    auto* p = bytes_.data() + static_cast<std::ptrdiff_t>(y) * BytesPerLine + x * BytesPerPixel;
    p[0] = colour.red;
    p[1] = colour.green;
    p[2] = colour.blue;
}

Colour Field::pixel(int x, int y) const
{
    assert(hasSurface() && x >= 0 && x < Width && y >= 0 && y < Height);
    const auto* p = bytes_.data() + static_cast<std::ptrdiff_t>(y) * BytesPerLine + x * BytesPerPixel;
    return {p[0], p[1], p[2]};
}

std::optional<Rect> Field::takeChanged()
{
    return std::exchange(changed_, std::nullopt);
}

void Field::FillRect(const Rect& box)
{
    const Span span = beginDrawing(box);
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            put(x, y, Brush.Color);
        }
    }
}

void Field::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const Span span = beginDrawing({left, top, right, bottom});
    if (right <= left || bottom <= top) {
        return;
    }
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
}

void Field::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const Rect box{left, top, right, bottom};
    const Span span = beginDrawing(box);
    if (box.isEmpty()) {
        return;
    }
    for (int y = span.top; y < span.bottom; ++y) {
        for (int x = span.left; x < span.right; ++x) {
            if (!insideEllipse(box, x, y)) {
                continue;
            }
            // The rim is every inside pixel with a side neighbour outside: one pixel thick and
            // closed, as a 1-pixel pen draws it.
            const bool rim = !insideEllipse(box, x - 1, y) || !insideEllipse(box, x + 1, y)
                             || !insideEllipse(box, x, y - 1) || !insideEllipse(box, x, y + 1);
            if (rim) {
                put(x, y, Pen.Color);
            } else if (Brush.Style == bsSolid) {
                put(x, y, Brush.Color);
            }
        }
    }
}

} // namespace exercise
