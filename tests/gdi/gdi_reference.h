#pragma once

#include "exercise/field.h"

#include <cstdint>
#include <vector>

namespace gdi {

enum class Operation { FillRect, Rectangle, Ellipse };

// One call of a drawing operation with the pen and brush it is drawn with. The box's edges must be
// 32-bit integers, as GDI's are.
struct Drawing {
    Operation operation = Operation::Ellipse;
    exercise::Rect box;
    exercise::Colour pen = exercise::clBlack;
    exercise::Colour brush = exercise::clWhite;
    exercise::BrushStyle style = exercise::bsSolid;
};

// Drawings made one after another on a white raster.
using Picture = std::vector<Drawing>;

// Pixels in the field's layout: rows of RGB triples, top row first.
using Raster = std::vector<std::uint8_t>;

// Draws every picture with GDI, through the probe under Wine, in a single run of the probe.
std::vector<Raster> drawWithGdi(const std::vector<Picture>& pictures);

// Draws the picture on a new field.
exercise::Field drawWithField(const Picture& picture);

} // namespace gdi
