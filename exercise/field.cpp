#include "exercise/field.h"

#include "exercise/ellipse_rows.h"
#include "exercise/ellipse_stamp.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <new>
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

// A pixel's three bytes in the order they have in memory, followed by a zero byte.
std::uint32_t word(Colour colour)
{
    const std::uint32_t red = colour.red;
    const std::uint32_t green = colour.green;
    const std::uint32_t blue = colour.blue;
    return std::endian::native == std::endian::little ? red | green << 8 | blue << 16
                                                      : red << 24 | green << 16 | blue << 8;
}

// Writes count >= 1 pixels from p on: those with an index from insideFrom to insideTo in the
// inside colour, the others in the rim colour, both given as words. Each pixel but the last is
// stored as four bytes, the last of which the next pixel overwrites: one store a pixel, and no
// set-up for the short runs that most rows are.
void store(std::uint8_t* p, int count, std::uint32_t rim, std::uint32_t inside, int insideFrom, int insideTo)
{
    const int last = count - 1;
    for (int i = 0; i < last; ++i, p += Field::BytesPerPixel) {
        const std::uint32_t w = i >= insideFrom && i < insideTo ? inside : rim;
        std::memcpy(p, &w, sizeof w);
    }
    // The last pixel's three bytes, taken from the word without going through memory.
    const std::uint32_t w = last >= insideFrom && last < insideTo ? inside : rim;
    constexpr bool little = std::endian::native == std::endian::little;
    p[0] = static_cast<std::uint8_t>(w >> (little ? 0 : 24));
    p[1] = static_cast<std::uint8_t>(w >> (little ? 8 : 16));
    p[2] = static_cast<std::uint8_t>(w >> (little ? 16 : 8));
}

} // namespace

struct Field::Ellipses {
    EllipseRows rows;
    EllipseStamp stamp;
};

inline Field::Ellipses* Field::EllipsesHolder::operator->()
{
    return std::launder(reinterpret_cast<Ellipses*>(room_));
}

inline const Field::Ellipses* Field::EllipsesHolder::operator->() const
{
    return std::launder(reinterpret_cast<const Ellipses*>(room_));
}

Field::EllipsesHolder::EllipsesHolder()
{
    static_assert(sizeof(Ellipses) <= Room && alignof(Ellipses) <= Alignment,
                  "Field::EllipsesHolder needs more room for the ellipse rows and stamp");
    new (room_) Ellipses();
}

Field::EllipsesHolder::EllipsesHolder(const EllipsesHolder& other)
{
    new (room_) Ellipses(*other.operator->());
}

Field::EllipsesHolder& Field::EllipsesHolder::operator=(const EllipsesHolder& other)
{
    *operator->() = *other.operator->();
    return *this;
}

Field::EllipsesHolder::~EllipsesHolder()
{
    operator->()->~Ellipses();
}

void Field::beginDrawing()
{
    if (!hasSurface()) {
        makeSurface();
    }
    written_ = Rect{};
    ellipses_->stamp.forget();
}

void Field::makeSurface()
{
    bytes_.assign(static_cast<std::size_t>(BytesPerLine) * Height, 255);
    surfaceIsNew_ = true;
}

Rect Field::changed()
{
    if (surfaceIsNew_) {
        surfaceIsNew_ = false;
        return {0, 0, Width, Height};
    }
    return written_;
}

void Field::paint(int y, int from, int to, Colour colour)
{
    if (from < to) {
        store(bytes_.data() + offset(from, y), to - from, word(colour), 0, 0, 0);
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
    note({left, top, right, bottom});
    std::uint8_t* const first = bytes_.data() + offset(left, top);
    if (right - left == 1) {
        // A column, such as a rectangle's side.
        for (int y = top; y < bottom; ++y) {
            std::uint8_t* p = bytes_.data() + offset(left, y);
            p[0] = colour.red;
            p[1] = colour.green;
            p[2] = colour.blue;
        }
        return;
    }
    const std::size_t length = static_cast<std::size_t>(right - left) * BytesPerPixel;
    // Whole rows are one stretch of memory.
    const bool wholeRows = left == 0 && right == Width;
    const int rows = wholeRows ? 1 : bottom - top;
    const std::size_t stretch = wholeRows ? length * static_cast<std::size_t>(bottom - top) : length;
    if (colour.red == colour.green && colour.green == colour.blue) {
        // A grey is one byte repeated.
        for (int i = 0; i < rows; ++i) {
            std::memset(first + static_cast<std::size_t>(i) * BytesPerLine, colour.red, stretch);
        }
        return;
    }
    paint(top, left, right, colour);
    if (wholeRows) {
        // Copy what is done onto what follows, doubling.
        for (std::size_t done = length; done < stretch; done *= 2) {
            std::memcpy(first + done, first, std::min(done, stretch - done));
        }
        return;
    }
    for (int i = 1; i < rows; ++i) {
        std::memcpy(first + static_cast<std::size_t>(i) * BytesPerLine, first, length);
    }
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

bool Field::beginOutline(std::int64_t& left, std::int64_t& top, std::int64_t& right, std::int64_t& bottom)
{
    beginDrawing();
    order(left, right);
    order(top, bottom);
    const std::int64_t width = right - left;
    const std::int64_t height = bottom - top;
    if (drawsNothing(width, height)) {
        return false;
    }
    if (isAllRim(width, height)) {
        block({left, top, right, bottom}, Pen.Color);
        return false;
    }
    return true;
}

Rect Field::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (!beginOutline(left, top, right, bottom)) {
        return changed();
    }
    block({left, top, right, top + 1}, Pen.Color);
    block({left, bottom - 1, right, bottom}, Pen.Color);
    block({left, top + 1, left + 1, bottom - 1}, Pen.Color);
    block({right - 1, top + 1, right, bottom - 1}, Pen.Color);
    if (Brush.Style == bsSolid) {
        block({left + 1, top + 1, right - 1, bottom - 1}, Brush.Color);
    }
    return changed();
}

Rect Field::restamp(int x, int y)
{
    // No beginDrawing(), note() or changed(), which would add nothing: a stamp is only kept on a
    // surface, by an operation that has reported the new surface as changed, so what changes is
    // the stamp's box; and the stamp must go on knowing where it was written last, which
    // beginDrawing() makes it forget.
    assert(hasSurface() && !surfaceIsNew_);
    EllipseStamp& stamp = ellipses_->stamp;
    stamp.stampAt(bytes_.data(), offset(x, y));
    return {x + stamp.left(), y + stamp.top(), x + stamp.right(), y + stamp.bottom()};
}

Rect Field::drawEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (!beginOutline(left, top, right, bottom)) {
        return changed();
    }
    note(drawEllipseRows(left, top, right, bottom));
    if (drawsAsStamp(left, top, right, bottom)) {
        keepStamp(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top));
    }
    return changed();
}

void Field::keepStamp(int left, int top, int width, int height)
{
    static_assert(StampMinSide >= 3 && StampMaxSide <= EllipseStamp::MaxSide,
                  "a stamp is made for boxes of 3 to EllipseStamp::MaxSide pixels a side");
    EllipseStamp& stamp = ellipses_->stamp;
    const StampedEllipse wanted{width, height, Pen.Color, Brush.Color};
    if (stamped_ != wanted) {
        stamp.make(width, height, Pen.Color, Brush.Color, BytesPerLine, ellipses_->rows);
        stamped_ = wanted;
    }
    // The rows just drawn are the stamp's pixels.
    stamp.writtenAt(offset(left, top));
}

Rect Field::drawEllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const std::int64_t first = std::max<std::int64_t>(top, 0);
    const std::int64_t end = std::min<std::int64_t>(bottom, Height);
    if (first >= end || right <= 0 || left >= Width) {
        return {};
    }
    const EllipseRow* rows = ellipses_->rows.rows(right - left, bottom - top, first - top, end - top);
    Rect written;
    for (std::int64_t y = first; y < end; ++y) {
        const EllipseRow& r = rows[y - first];
        if (r.inset >= 0) {
            written = written.united(drawEllipseRow(static_cast<int>(y), left, right, r));
        }
    }
    return written;
}

Rect Field::drawEllipseRow(int y, std::int64_t left, std::int64_t right, const EllipseRow& row)
{
    // The row is the pen colour up to x1 and from x2 and, with a solid brush, the brush colour
    // between them.
    const int x0 = clamp(left + row.inset, Width);
    const int x1 = clamp(left + row.rimLeft, Width);
    const int x2 = clamp(right - row.rimRight, Width);
    const int x3 = clamp(right - row.inset, Width);
    if (Brush.Style == bsSolid) {
        if (x0 < x3) {
            store(bytes_.data() + offset(x0, y), x3 - x0, word(Pen.Color), word(Brush.Color), x1 - x0,
                  x2 - x0);
        }
        return {x0, y, x3, y + 1};
    }
    paint(y, x0, x1, Pen.Color);
    paint(y, x2, x3, Pen.Color);
    // Only one end may be visible.
    return {x0 < x1 ? x0 : x2, y, x2 < x3 ? x3 : x1, y + 1};
}

} // namespace exercise
