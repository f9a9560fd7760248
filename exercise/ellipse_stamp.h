#pragma once

#include "exercise/colour.h"
#include "exercise/ellipse_rows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace exercise {

// A small ellipse with a solid brush, made once for a size and two colours as a list of word
// stores, and then written wherever the ellipse lies wholly inside the raster. That is what a step
// draws, again and again, so writing it is nothing but the stores.
//
// Each row's run of pixel bytes is cut into words that together cover it exactly: a run of
// sixteen bytes or more takes sixteen-byte words, the last of which overlaps the one before rather
// than run past the row's end; a shorter run takes two overlapping words of eight, four or two
// bytes. An odd list of sixteen-byte words repeats its last word, which writes the same bytes
// twice, so that every list goes two words at a time.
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

    // Writes the stamp at its box's top-left pixel.
    void stampAt(std::uint8_t* corner) const
    {
        // The counts are read once: the compiler cannot tell that the stores leave them alone.
        const std::size_t words16 = words16_;
        const std::size_t words8 = words8_;
        const std::size_t words4 = words4_;
        const std::size_t words2 = words2_;
        for (std::size_t i = 0; i < words16; i += 2) {
            storePair(corner, at16_[i], at16_[i + 1], value16_[i], value16_[i + 1]);
        }
        for (std::size_t i = 0; i < words8; i += 2) {
            storePair(corner, at8_[i], at8_[i + 1], value8_[i], value8_[i + 1]);
        }
        for (std::size_t i = 0; i < words4; i += 2) {
            storePair(corner, at4_[i], at4_[i + 1], value4_[i], value4_[i + 1]);
        }
        for (std::size_t i = 0; i < words2; i += 2) {
            storePair(corner, at2_[i], at2_[i + 1], value2_[i], value2_[i + 1]);
        }
    }

    // The box of pixels the stamp writes, relative to its box's top-left pixel; empty when
    // right <= left.
    [[nodiscard]] int left() const { return left_; }
    [[nodiscard]] int top() const { return top_; }
    [[nodiscard]] int right() const { return right_; }
    [[nodiscard]] int bottom() const { return bottom_; }

private:
    // A row of MaxSide pixels takes three sixteen-byte words; one more makes the count even.
    static constexpr int MaxWords16 = MaxSide * 3 + 1;

    void addRun(std::size_t at, const std::uint8_t* bytes, std::size_t length);

    // Both words are read before either is written, so that neither store holds up the reading
    // of the other's place.
    template <typename Word>
    static void storePair(std::uint8_t* corner, std::uint32_t at0, std::uint32_t at1, Word value0,
                          Word value1)
    {
        std::memcpy(corner + at0, &value0, sizeof value0);
        std::memcpy(corner + at1, &value1, sizeof value1);
    }

    // No box has a width of -1: nothing is held until the first make().
    std::int64_t width_ = -1;
    std::int64_t height_ = -1;
    Colour pen_;
    Colour brush_;
    std::size_t words16_ = 0;
    std::size_t words8_ = 0;
    std::size_t words4_ = 0;
    std::size_t words2_ = 0;
    // Where each word goes, in bytes from the corner, and what it holds.
    std::array<std::uint32_t, MaxWords16> at16_{};
    std::array<std::array<std::uint8_t, 16>, MaxWords16> value16_{};
    std::array<std::uint32_t, 2 * MaxSide> at8_{};
    std::array<std::uint64_t, 2 * MaxSide> value8_{};
    std::array<std::uint32_t, 2 * MaxSide> at4_{};
    std::array<std::uint32_t, 2 * MaxSide> value4_{};
    std::array<std::uint32_t, 2 * MaxSide> at2_{};
    std::array<std::uint16_t, 2 * MaxSide> value2_{};
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

} // namespace exercise
