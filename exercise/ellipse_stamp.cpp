#include "exercise/ellipse_stamp.h"

#include <algorithm>
#include <cstring>

namespace exercise {

namespace {

template <typename Word>
void move(std::uint8_t* to, const std::uint8_t* from)
{
    Word part;
    std::memcpy(&part, from, sizeof part);
    std::memcpy(to, &part, sizeof part);
}

// Copies 3 <= n <= 48 bytes in a few word moves, the last of which overlap the earlier ones
// rather than step down to single bytes.
void copyShort(std::uint8_t* to, const std::uint8_t* from, std::size_t n)
{
    if (n >= 16) {
        for (std::size_t i = 0; i + 16 < n; i += 16) {
            move<std::uint64_t>(to + i, from + i);
            move<std::uint64_t>(to + i + 8, from + i + 8);
        }
        move<std::uint64_t>(to + n - 16, from + n - 16);
        move<std::uint64_t>(to + n - 8, from + n - 8);
    } else if (n >= 8) {
        move<std::uint64_t>(to, from);
        move<std::uint64_t>(to + n - 8, from + n - 8);
    } else if (n >= 4) {
        move<std::uint32_t>(to, from);
        move<std::uint32_t>(to + n - 4, from + n - 4);
    } else {
        move<std::uint16_t>(to, from);
        to[2] = from[2];
    }
}

} // namespace

void EllipseStamp::make(int width, int height, Colour pen, Colour brush, EllipseRows& rows)
{
    width_ = width;
    height_ = height;
    colours_ = key(pen, brush);
    left_ = width;
    top_ = height;
    right_ = 0;
    bottom_ = 0;
    const EllipseRow* row = rows.rows(width, height, 0, height);
    for (int y = 0; y < height; ++y, ++row) {
        const auto index = static_cast<std::size_t>(y);
        if (row->inset < 0) {
            length_[index] = 0;
            continue;
        }
        const auto from = static_cast<int>(row->inset);
        const int to = width - from;
        start_[index] = static_cast<std::uint8_t>(from * BytesPerPixel);
        length_[index] = static_cast<std::uint8_t>((to - from) * BytesPerPixel);
        std::uint8_t* p = bytes_.data() + index * rowBytes + static_cast<std::size_t>(from) * BytesPerPixel;
        for (int x = from; x < to; ++x, p += BytesPerPixel) {
            const bool rim = x < row->rimLeft || x >= width - row->rimRight;
            const Colour c = rim ? pen : brush;
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
        left_ = std::min(left_, from);
        right_ = std::max(right_, to);
        top_ = std::min(top_, y);
        bottom_ = y + 1;
    }
}

void EllipseStamp::stampAt(std::uint8_t* corner, std::size_t bytesPerLine) const
{
    // Local copies: the compiler cannot tell that writing the raster leaves the stamp alone.
    const int height = height_;
    const std::uint8_t* source = bytes_.data();
    for (int y = 0; y < height; ++y, corner += bytesPerLine, source += rowBytes) {
        const auto index = static_cast<std::size_t>(y);
        const std::size_t start = start_[index];
        const std::size_t length = length_[index];
        if (length != 0) {
            copyShort(corner + start, source + start, length);
        }
    }
}

} // namespace exercise
