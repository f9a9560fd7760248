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

// Whether the centre of pixel (x, y) lies inside the ellipse inscribed in the box. With
// u = 2x + 1 - (left + right) and w = right - left, the test is (u/w)^2 + (v/h)^2 <= 1. It can
// never hold with equality (u and w have opposite parity, which no Pythagorean ratio allows), so
// rounding cannot flip a pixel of any box near the field's size. Only |u| and |v| enter the sum,
// which keeps every ellipse exactly symmetric about its centre.
bool insideEllipse(const Rect& box, std::int64_t x, std::int64_t y)
{
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) {
        return false;
    }
    const auto u = static_cast<long double>(2 * x + 1 - box.left - box.right)
                   / static_cast<long double>(box.right - box.left);
    const auto v = static_cast<long double>(2 * y + 1 - box.top - box.bottom)
                   / static_cast<long double>(box.bottom - box.top);
    return u * u + v * v <= 1.0L;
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
