#pragma once

#include "exercise/colour.h"
#include "exercise/rect.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace exercise {

struct EllipseRow;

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
// Each drawing operation returns the box of raster pixels it drew, empty when it drew none (a
// pixel that already holds what is drawn there may be left as it is); the operation that creates
// the surface returns the whole raster, which it has just made white.
class Field final {
public:
    static constexpr int Width = 200;
    static constexpr int Height = 200;
    static constexpr int BytesPerPixel = 3;
    static constexpr int BytesPerLine = Width * BytesPerPixel;

    PenState Pen;
    BrushState Brush;

    // The pixels follow the rules of the Windows GDI functions of the same names, drawn with a
    // 1-pixel solid pen.
    //
    // Every pixel of the box takes the brush colour, whatever the brush style. An inverted box
    // is mirrored: with right < left it covers right < x <= left, and likewise for the rows.
    Rect FillRect(const Rect& box);
    // A 1-pixel rim in the pen colour on the outermost rows and columns of the box; the inside in
    // the brush colour when the brush is solid. An inverted box is drawn with its edges swapped.
    // An empty box and a box of one pixel draw nothing; a box one or two pixels wide or high is
    // all rim.
    Rect Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // The ellipse inscribed in the box (its rows: ellipse_rows.cpp): a 1-pixel rim in the pen colour,
    // which is every pixel of the ellipse with a left, right, upper or lower neighbour outside
    // it, and the inside in the brush colour when the brush is solid. Inverted, empty and small
    // boxes as for Rectangle.
    Rect Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
    {
        // Steps draw the same small solid ellipse wholly inside the raster again and again, each
        // one pixel from the last: once its stamp is kept, drawing it is the stamp's stores and
        // nothing more. Checked here, where a step's constant box and colours simplify it.
        if (drawsAsStamp(left, top, right, bottom)
            && stamped_ == StampedEllipse{right - left, bottom - top, Pen.Color, Brush.Color}) {
            return restamp(static_cast<int>(left), static_cast<int>(top));
        }
        return drawEllipse(left, top, right, bottom);
    }

    [[nodiscard]] bool hasSurface() const { return !bytes_.empty(); }
    // Requires hasSurface() and 0 <= x < Width, 0 <= y < Height.
    [[nodiscard]] Colour pixel(int x, int y) const;
    // Rows of Width RGB triples, top row first; null before the surface exists.
    [[nodiscard]] const std::uint8_t* bits() const { return hasSurface() ? bytes_.data() : nullptr; }

private:
    // What an ellipse is drawn from: its rows, and the stamp of the last small solid one.
    struct Ellipses;
    // Holds them in the field itself, where a step finds them with no pointer to follow, and
    // copies them with the field, whose raster the stamp knows. The room is what they take on a
    // 64-bit build, which field.cpp checks.
    class EllipsesHolder final {
    public:
        EllipsesHolder();
        EllipsesHolder(const EllipsesHolder& other);
        EllipsesHolder& operator=(const EllipsesHolder& other);
        ~EllipsesHolder();

        Ellipses* operator->();
        const Ellipses* operator->() const;

    private:
        static constexpr std::size_t Room = 19'792;
        static constexpr std::size_t Alignment = 8;
        alignas(Alignment) std::byte room_[Room];
    };

    // The sides of a box whose ellipse is drawn as a stamp.
    static constexpr int StampMinSide = 3;
    static constexpr int StampMaxSide = 16;

    // Which ellipse the stamp is; none until the first is kept.
    struct StampedEllipse {
        std::int64_t width = -1;
        std::int64_t height = -1;
        Colour pen;
        Colour brush;

        friend constexpr bool operator==(const StampedEllipse&, const StampedEllipse&) = default;
    };

    [[nodiscard]] static std::size_t offset(int x, int y)
    {
        return static_cast<std::size_t>(y) * BytesPerLine + static_cast<std::size_t>(x) * BytesPerPixel;
    }
    // Creates the surface if need be and starts the record of what the operation writes. Every
    // operation starts with it, but for an Ellipse that is the stamp alone (restamp()).
    void beginDrawing();
    void makeSurface();
    // Starts a Rectangle or an Ellipse: orders the box's edges and draws what a box too small to
    // have an inside draws. Returns whether the shape is left to draw.
    bool beginOutline(std::int64_t& left, std::int64_t& top, std::int64_t& right, std::int64_t& bottom);
    // What the operation reports as changed.
    [[nodiscard]] Rect changed();
    // Whether an Ellipse on the box, its edges in order, is drawn as a stamp: with a solid brush,
    // in a box of a stamp's size wholly inside the raster.
    [[nodiscard]] bool drawsAsStamp(std::int64_t left, std::int64_t top, std::int64_t right,
                                    std::int64_t bottom) const
    {
        const std::int64_t width = right - left;
        const std::int64_t height = bottom - top;
        return Brush.Style == bsSolid && width >= StampMinSide && width <= StampMaxSide
            && height >= StampMinSide && height <= StampMaxSide && left >= 0 && top >= 0 && right <= Width
            && bottom <= Height;
    }
    Rect drawEllipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    // The stages of an Ellipse that begins the operation. The rows, and each row, return the box
    // they wrote.
    Rect drawEllipseRows(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);
    Rect drawEllipseRow(int y, std::int64_t left, std::int64_t right, const EllipseRow& row);
    // Keeps the stamp of the ellipse whose rows have just been drawn in the box at (left, top),
    // so that the next Ellipse of its size and colours is the stamp alone.
    void keepStamp(int left, int top, int width, int height);
    // The whole of an Ellipse that is the stamp kept: writes it with its box's top-left pixel at
    // (x, y) and returns the box it covers.
    Rect restamp(int x, int y);
    // Writes the pixels from <= x < to of row y, all inside the raster.
    void paint(int y, int from, int to, Colour colour);
    // Adds a box of raster pixels to what the operation has written.
    void note(const Rect& box) { written_ = written_.united(box); }
    // Writes the visible part of the box.
    void block(const Rect& box, Colour colour);

    std::vector<std::uint8_t> bytes_;
    bool surfaceIsNew_ = false;
    // The box of raster pixels the current operation has written.
    Rect written_;
    StampedEllipse stamped_;
    EllipsesHolder ellipses_;
};

} // namespace exercise
