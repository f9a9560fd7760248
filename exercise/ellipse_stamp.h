#pragma once

#include "exercise/colour.h"
#include "exercise/ellipse_rows.h"
#include "exercise/word_stores.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace exercise {

// A small ellipse with a solid brush, made once for a size and two colours as word stores, and
// then written wherever the ellipse lies wholly inside the raster. That is what a step draws,
// again and again, each time one pixel away from the last: so the stamp also keeps, for each of
// the four moves by one pixel, the stores of just the bytes in which it differs from itself one
// pixel back, and writes only those when the raster holds it there untouched.
class EllipseStamp {
public:
    static constexpr int MaxSide = 16;
    static constexpr int BytesPerPixel = 3;

    [[nodiscard]] static bool fits(std::int64_t width, std::int64_t height)
    {
        return width <= MaxSide && height <= MaxSide;
    }

    // Whether the stamp is the ellipse in a width by height box with the rim in pen and the inside
    // in brush.
    [[nodiscard]] bool holds(std::int64_t width, std::int64_t height, Colour pen, Colour brush) const
    {
        return width == width_ && height == height_ && pen == pen_ && brush == brush_;
    }

    // Makes the stamp of the ellipse in a width by height box, both from 3 to MaxSide, for a
    // raster with lines of bytesPerLine bytes.
    void make(int width, int height, Colour pen, Colour brush, std::size_t bytesPerLine, EllipseRows& rows);

    // Writes the stamp with its box's top-left pixel at byte 'at' of the raster.
    void stampAt(std::uint8_t* raster, std::size_t at)
    {
        const std::size_t move = at - last_;
        const WordStores& stores = move == pixelRight ? moved_[Right]
            : move == pixelLeft                       ? moved_[Left]
            : move == lineDown_                       ? moved_[Down]
            : move == lineUp_                         ? moved_[Up]
                                                      : whole_;
        stores.write(raster + at);
        last_ = at;
    }

    // The raster has been drawn on otherwise since the last stamp: the next is written whole.
    void forget() { last_ = Nowhere; }

    // The box of pixels the stamp writes, relative to its box's top-left pixel; empty when
    // right <= left.
    [[nodiscard]] int left() const { return left_; }
    [[nodiscard]] int top() const { return top_; }
    [[nodiscard]] int right() const { return right_; }
    [[nodiscard]] int bottom() const { return bottom_; }

private:
    enum Move { Left, Right, Up, Down, Moves };
    // Far from any place in a raster, so that no place is one pixel from it.
    static constexpr std::size_t Nowhere = std::numeric_limits<std::size_t>::max() / 2;
    // The differences in bytes that a move by one pixel makes, as unsigned numbers wrap.
    static constexpr std::size_t pixelRight = BytesPerPixel;
    static constexpr std::size_t pixelLeft = std::size_t{0} - BytesPerPixel;

    // No box has a width of -1: nothing is held until the first make().
    std::int64_t width_ = -1;
    std::int64_t height_ = -1;
    Colour pen_;
    Colour brush_;
    WordStores whole_;
    std::array<WordStores, Moves> moved_{};
    // Where the stamp was written last, with nothing drawn since.
    std::size_t last_ = Nowhere;
    // A line down and a line up, in bytes.
    std::size_t lineDown_ = 0;
    std::size_t lineUp_ = 0;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

} // namespace exercise
