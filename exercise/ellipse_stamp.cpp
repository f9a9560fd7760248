#include "exercise/ellipse_stamp.h"

#include "exercise/rect.h"

#include <array>
#include <cstring>

namespace exercise {

namespace {

constexpr std::size_t bytesOf(int pixels)
{
    return static_cast<std::size_t>(pixels) * EllipseStamp::BytesPerPixel;
}

// The stamp as a picture: each row's run of pixels and their bytes, indexed from the box's left.
struct StampRow {
    int from = 0;
    int to = 0;
    std::array<std::uint8_t, bytesOf(EllipseStamp::MaxSide)> bytes{};
};

struct StampImage {
    int height = 0;
    std::array<StampRow, EllipseStamp::MaxSide> rows{};
    // The box of the pixels the stamp has, relative to its box's top-left pixel.
    Rect box;

    [[nodiscard]] int firstRow() const { return static_cast<int>(box.top); }
    [[nodiscard]] int endRow() const { return static_cast<int>(box.bottom); }
    [[nodiscard]] const StampRow& row(int y) const { return rows[static_cast<std::size_t>(y)]; }
    [[nodiscard]] bool covers(int x, int y) const
    {
        return y >= 0 && y < height && x >= row(y).from && x < row(y).to;
    }
    [[nodiscard]] const std::uint8_t* pixel(int x, int y) const { return row(y).bytes.data() + bytesOf(x); }
};

std::uint32_t rowOffset(int y, std::size_t bytesPerLine)
{
    // Offsets within a box of MaxSide lines fit in 32 bits for any raster this draws on.
    return static_cast<std::uint32_t>(static_cast<std::size_t>(y) * bytesPerLine);
}

// The ellipse's pixels in their colours, and the box they fill.
StampImage picture(int width, int height, Colour pen, Colour brush, EllipseRows& rows)
{
    StampImage image{height, {}, {}};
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
            std::uint8_t* p = r.bytes.data() + bytesOf(x);
            p[0] = c.red;
            p[1] = c.green;
            p[2] = c.blue;
        }
        image.box = image.box.united({r.from, y, r.to, y + 1});
    }
    return image;
}

// The stores of every pixel of the picture.
WordStores storesOfWhole(const StampImage& image, std::size_t bytesPerLine)
{
    WordStores stores;
    for (int y = image.firstRow(); y < image.endRow(); ++y) {
        const StampRow& r = image.row(y);
        if (r.from < r.to) {
            stores.add(rowOffset(y, bytesPerLine) + static_cast<std::uint32_t>(bytesOf(r.from)),
                       r.bytes.data() + bytesOf(r.from), bytesOf(r.to - r.from));
        }
    }
    stores.finish();
    return stores;
}

// The stores of the pixels in which the picture, moved by (dx, dy), differs from itself before
// the move: its pixel (x, y) lies where the picture before had its pixel (x + dx, y + dy), and
// need not be written if that pixel was there and the same. Incomplete when they take more words
// than a list holds.
WordStores storesOfMove(const StampImage& image, int dx, int dy, std::size_t bytesPerLine)
{
    WordStores stores;
    for (int y = image.firstRow(); y < image.endRow(); ++y) {
        const StampRow& r = image.row(y);
        const auto differs = [&](int x) {
            return !image.covers(x + dx, y + dy)
                || std::memcmp(image.pixel(x, y), image.pixel(x + dx, y + dy), EllipseStamp::BytesPerPixel)
                != 0;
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
            stores.addWithin(rowOffset(y, bytesPerLine), r.bytes.data(), bytesOf(first), bytesOf(x),
                             bytesOf(r.from), bytesOf(r.to));
        }
    }
    stores.finish();
    return stores;
}

} // namespace

void EllipseStamp::make(int width, int height, Colour pen, Colour brush, std::size_t bytesPerLine,
                        EllipseRows& rows)
{
    last_ = Nowhere;
    lineDown_ = bytesPerLine;
    lineUp_ = std::size_t{0} - bytesPerLine;

    const StampImage image = picture(width, height, pen, brush, rows);
    left_ = static_cast<int>(image.box.left);
    top_ = static_cast<int>(image.box.top);
    right_ = static_cast<int>(image.box.right);
    bottom_ = static_cast<int>(image.box.bottom);

    whole_ = storesOfWhole(image, bytesPerLine);
    const std::array<std::array<int, 2>, Moves> moves{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (std::size_t m = 0; m < moves.size(); ++m) {
        moved_[m] = storesOfMove(image, moves[m][0], moves[m][1], bytesPerLine);
        if (!moved_[m].complete()) {
            moved_[m] = whole_;
        }
    }
}

} // namespace exercise
