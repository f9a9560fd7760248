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
    // The largest box a stamp is made for, on either side.
    static constexpr int MaxSide = 16;
    static constexpr int BytesPerPixel = 3;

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

    // The raster holds the stamp, drawn otherwise, with its box's top-left pixel at byte 'at'.
    void writtenAt(std::size_t at) { last_ = at; }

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
