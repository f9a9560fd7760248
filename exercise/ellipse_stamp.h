#pragma once

#include "exercise/colour.h"
#include "exercise/ellipse_rows.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace exercise {

// A small ellipse with a solid brush as rows of pixel bytes, made once for a size and two colours
// and then copied row by row wherever the ellipse lies wholly inside the raster. That is what a
// step draws, again and again.
class EllipseStamp {
public:
    static constexpr int MaxSide = 16;
    static constexpr int BytesPerPixel = 3;

    [[nodiscard]] static bool fits(std::int64_t width, std::int64_t height)
    {
        return width <= MaxSide && height <= MaxSide;
    }

    // Makes the stamp of the ellipse in a width by height box, both from 3 to MaxSide, with the
    // rim in pen and the inside in brush, unless it holds that one already.
    void prepare(int width, int height, Colour pen, Colour brush, EllipseRows& rows)
    {
        if (width != width_ || height != height_ || key(pen, brush) != colours_) {
            make(width, height, pen, brush, rows);
        }
    }

    // Writes the stamp into a raster with lines of bytesPerLine bytes, at its box's top-left
    // pixel.
    void stampAt(std::uint8_t* corner, std::size_t bytesPerLine) const;

    // The box of pixels the stamp writes, relative to its box's top-left pixel; empty when
    // right <= left.
    [[nodiscard]] int left() const { return left_; }
    [[nodiscard]] int top() const { return top_; }
    [[nodiscard]] int right() const { return right_; }
    [[nodiscard]] int bottom() const { return bottom_; }

private:
    static constexpr std::size_t rowBytes = std::size_t{MaxSide} * BytesPerPixel;

    void make(int width, int height, Colour pen, Colour brush, EllipseRows& rows);

    // Both colours in one number, which compares at once.
    static std::uint64_t key(Colour pen, Colour brush)
    {
        return std::uint64_t{pen.red} | std::uint64_t{pen.green} << 8 | std::uint64_t{pen.blue} << 16
            | std::uint64_t{brush.red} << 24 | std::uint64_t{brush.green} << 32
            | std::uint64_t{brush.blue} << 40;
    }

    int width_ = 0;
    int height_ = 0;
    std::uint64_t colours_ = ~std::uint64_t{0};
    // Where each row's run starts, in bytes from the box's left edge, and how many bytes it has.
    std::array<std::uint8_t, MaxSide> start_{};
    std::array<std::uint8_t, MaxSide> length_{};
    std::array<std::uint8_t, MaxSide * rowBytes> bytes_{};
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

} // namespace exercise
