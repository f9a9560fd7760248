#pragma once

#include "colour.h"
#include "rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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
class Field final {
public:
    static constexpr int Width = 200;
    static constexpr int Height = 200;
    static constexpr int BytesPerPixel = 3;
    static constexpr int BytesPerLine = Width * BytesPerPixel;

    PenState Pen;
    BrushState Brush;

    // Every pixel of the box takes the brush colour, whatever the brush style.
    void FillRect(const Rect& box);
    // A 1-pixel rim in the pen colour on the outermost rows and columns of the box; the inside in
    // the brush colour when the brush is solid.
    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // The ellipse inscribed in the box: a 1-pixel rim in the pen colour, the inside in the brush
    // colour when the brush is solid.
    void Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    [[nodiscard]] bool hasSurface() const { return !bytes_.empty(); }
    // Requires hasSurface() and 0 <= x < Width, 0 <= y < Height.
    [[nodiscard]] Colour pixel(int x, int y) const;
    // Rows of Width RGB triples, top row first; null before the surface exists.
    [[nodiscard]] const std::uint8_t* bits() const { return hasSurface() ? bytes_.data() : nullptr; }

    // The smallest box holding every pixel written since the last call, if any was.
    [[nodiscard]] std::optional<Rect> takeChanged();

private:
    struct Span {
        int left{};
        int top{};
        int right{};
        int bottom{};

        [[nodiscard]] bool isEmpty() const { return right <= left || bottom <= top; }
    };

    [[nodiscard]] static std::size_t offset(int x, int y);
    // Creates the surface if need be and records the box as changed; returns its visible part,
    // which is empty for an empty box.
    Span beginDrawing(const Rect& box);
    void put(int x, int y, Colour colour);

    std::vector<std::uint8_t> bytes_;
    std::optional<Rect> changed_;
};

} // namespace exercise
