#pragma once

#include "exercise/colour.h"
#include "exercise/rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace exercise {

enum BrushStyle { bsSolid, bsClear };

struct PenState {
    Colour Color = clBlack;
};

struct BrushState {
    Colour Color = clWhite;
    BrushStyle Style = bsSolid;
};

// The exercise's drawing surface: a retained 200 by 200 raster of 24-bit RGB pixels and the
// pen and brush that its three drawing operations use. The raster comes into being with the first
// drawing operation, white; the pen and brush exist from the start and keep whatever they are
// set to. Every part of a box that falls outside the raster is clipped.
//
// Each drawing operation returns the box of raster pixels it wrote, empty when it wrote none; the
// operation that creates the surface returns the whole raster, which it has just made white.
class Field final {
public:
    static constexpr int Width = 200;
    static constexpr int Height = 200;
    static constexpr int BytesPerPixel = 3;
    static constexpr int BytesPerLine = Width * BytesPerPixel;

    PenState Pen;
    BrushState Brush;

    // Every pixel of the box takes the brush colour, whatever the brush style.
    Rect FillRect(const Rect& box);
    // A 1-pixel rim in the pen colour on the outermost rows and columns of the box; the inside in
    // the brush colour when the brush is solid.
    Rect Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // The ellipse inscribed in the box: a 1-pixel rim in the pen colour, the inside in the brush
    // colour when the brush is solid.
    Rect Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    [[nodiscard]] bool hasSurface() const { return !bytes_.empty(); }
    // Requires hasSurface() and 0 <= x < Width, 0 <= y < Height.
    [[nodiscard]] Colour pixel(int x, int y) const;
    // Rows of Width RGB triples, top row first; null before the surface exists.
    [[nodiscard]] const std::uint8_t* bits() const { return hasSurface() ? bytes_.data() : nullptr; }

private:
    // The box of raster pixels the current operation has written, empty while right <= left.
    struct Written {
        int left{};
        int top{};
        int right{};
        int bottom{};
    };

    [[nodiscard]] static std::size_t offset(int x, int y);
    // Creates the surface if need be and starts the record of what the operation writes.
    void beginDrawing();
    // What the operation reports as changed.
    [[nodiscard]] Rect changed();
    // Writes the visible part of the pixels left <= x < right of row y.
    void run(std::int64_t y, std::int64_t left, std::int64_t right, Colour colour);
    // Writes the visible part of the box.
    void block(const Rect& box, Colour colour);

    std::vector<std::uint8_t> bytes_;
    bool surfaceIsNew_ = false;
    Written written_;
};

} // namespace exercise
