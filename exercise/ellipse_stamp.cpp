#include "exercise/ellipse_stamp.h"

#include <algorithm>

namespace exercise {

void EllipseStamp::make(int width, int height, Colour pen, Colour brush, std::size_t bytesPerLine,
                        EllipseRows& rows)
{
    width_ = width;
    height_ = height;
    pen_ = pen;
    brush_ = brush;
    words16_ = words8_ = words4_ = words2_ = 0;
    left_ = width;
    top_ = height;
    right_ = 0;
    bottom_ = 0;
    const EllipseRow* row = rows.rows(width, height, 0, height);
    for (int y = 0; y < height; ++y, ++row) {
        if (row->inset < 0) {
            continue;
        }
        const auto from = static_cast<int>(row->inset);
        const int to = width - from;
        std::array<std::uint8_t, std::size_t{MaxSide} * BytesPerPixel> run{};
        std::uint8_t* p = run.data();
        for (int x = from; x < to; ++x, p += BytesPerPixel) {
            const bool rim = x < row->rimLeft || x >= width - row->rimRight;
            const Colour c = rim ? pen : brush;
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
        addRun(static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(from) * BytesPerPixel,
               run.data(), static_cast<std::size_t>(to - from) * BytesPerPixel);
        left_ = std::min(left_, from);
        right_ = std::max(right_, to);
        top_ = std::min(top_, y);
        bottom_ = y + 1;
    }
    if (words16_ % 2 != 0) {
        at16_[words16_] = at16_[words16_ - 1];
        value16_[words16_] = value16_[words16_ - 1];
        ++words16_;
    }
}

void EllipseStamp::addRun(std::size_t at, const std::uint8_t* bytes, std::size_t length)
{
    // Offsets within a box of MaxSide lines fit in 32 bits for any raster this draws on.
    const auto offset = [at](std::size_t i) { return static_cast<std::uint32_t>(at + i); };
    if (length >= 16) {
        for (std::size_t i = 0;; i += 16) {
            const std::size_t start = std::min(i, length - 16);
            at16_[words16_] = offset(start);
            std::memcpy(value16_[words16_].data(), bytes + start, 16);
            ++words16_;
            if (start + 16 == length) {
                return;
            }
        }
    }
    for (const std::size_t start : {std::size_t{0}, length - (length >= 8 ? 8 : length >= 4 ? 4 : 2)}) {
        if (length >= 8) {
            at8_[words8_] = offset(start);
            std::memcpy(&value8_[words8_], bytes + start, 8);
            ++words8_;
        } else if (length >= 4) {
            at4_[words4_] = offset(start);
            std::memcpy(&value4_[words4_], bytes + start, 4);
            ++words4_;
        } else {
            at2_[words2_] = offset(start);
            std::memcpy(&value2_[words2_], bytes + start, 2);
            ++words2_;
        }
    }
}

} // namespace exercise
