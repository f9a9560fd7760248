#include "exercise/ellipse_stamp.h"

#include <algorithm>

namespace exercise {

namespace {

// The stamp as a picture: each row's run of pixels and their bytes, indexed from the box's left.
struct StampRow {
    int from = 0;
    int to = 0;
    std::array<std::uint8_t, std::size_t{EllipseStamp::MaxSide} * EllipseStamp::BytesPerPixel> bytes{};
};

struct StampImage {
    int height = 0;
    std::array<StampRow, EllipseStamp::MaxSide> rows{};

    [[nodiscard]] bool covers(int x, int y) const
    {
        return y >= 0 && y < height && x >= rows[static_cast<std::size_t>(y)].from
            && x < rows[static_cast<std::size_t>(y)].to;
    }
    [[nodiscard]] const std::uint8_t* pixel(int x, int y) const
    {
        return rows[static_cast<std::size_t>(y)].bytes.data() + x * EllipseStamp::BytesPerPixel;
    }
};

std::uint32_t rowOffset(int y, std::size_t bytesPerLine)
{
    // Offsets within a box of MaxSide lines fit in 32 bits for any raster this draws on.
    return static_cast<std::uint32_t>(static_cast<std::size_t>(y) * bytesPerLine);
}

} // namespace

void EllipseStamp::make(int width, int height, Colour pen, Colour brush, std::size_t bytesPerLine,
                        EllipseRows& rows)
{
    last_ = Nowhere;
    lineDown_ = bytesPerLine;
    lineUp_ = std::size_t{0} - bytesPerLine;
    left_ = width;
    top_ = height;
    right_ = 0;
    bottom_ = 0;

    StampImage image{height, {}};
    const EllipseRow* row = rows.rows(width, height, 0, height);
    for (int y = 0; y < height; ++y, ++row) {
        if (row->inset < 0) {
            continue;
        }
        StampRow& r = image.rows[static_cast<std::size_t>(y)];
        r.from = static_cast<int>(row->inset);
        r.to = width - r.from;
        for (int x = r.from; x < r.to; ++x) {
            const bool rim = x < row->rimLeft || x >= width - row->rimRight;
            const Colour c = rim ? pen : brush;
            std::uint8_t* p = r.bytes.data() + x * BytesPerPixel;
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
        left_ = std::min(left_, r.from);
        right_ = std::max(right_, r.to);
        top_ = std::min(top_, y);
        bottom_ = y + 1;
    }

    whole_ = WordStores{};
    for (int y = top_; y < bottom_; ++y) {
        const StampRow& r = image.rows[static_cast<std::size_t>(y)];
        if (r.from < r.to) {
            const auto from = static_cast<std::size_t>(r.from) * BytesPerPixel;
            whole_.add(rowOffset(y, bytesPerLine) + static_cast<std::uint32_t>(from), r.bytes.data() + from,
                       static_cast<std::size_t>(r.to - r.from) * BytesPerPixel);
        }
    }
    whole_.finish();

    // Moved by (dx, dy), the stamp's pixel (x, y) lies where the stamp before had its pixel
    // (x + dx, y + dy); it need not be written if that pixel was there and the same.
    const std::array<std::array<int, 2>, Moves> moves{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const int dx = moves[m][0];
        const int dy = moves[m][1];
        WordStores& stores = moved_[m];
        stores = WordStores{};
        for (int y = top_; y < bottom_; ++y) {
            const StampRow& r = image.rows[static_cast<std::size_t>(y)];
            const auto differs = [&](int x) {
                return !image.covers(x + dx, y + dy)
                    || std::memcmp(image.pixel(x, y), image.pixel(x + dx, y + dy), BytesPerPixel) != 0;
            };
            for (int x = r.from; x < r.to;) {
                if (!differs(x)) {
                    ++x;
                    continue;
                }
                const int first = x;
                while (x < r.to && differs(x)) {
                    ++x;
                }
                const auto bytes
                    = [](int column) { return static_cast<std::size_t>(column) * BytesPerPixel; };
                stores.addWithin(rowOffset(y, bytesPerLine), r.bytes.data(), bytes(first), bytes(x),
                                 bytes(r.from), bytes(r.to));
            }
        }
        stores.finish();
        if (!stores.complete()) {
            stores = whole_;
        }
    }
}

} // namespace exercise
