#include "frontend/field_edge.h"

#include "exercise/colour.h"

namespace frontend {

static_assert(fieldBackground.red == exercise::clWhite.red && fieldBackground.green == exercise::clWhite.green
                  && fieldBackground.blue == exercise::clWhite.blue,
              "the field's background is the exercise's white");

bool fieldNeedsEdge(const Rgb& windowBackground)
{
    return contrastRatio(windowBackground, fieldBackground) < minimumEdgeContrast;
}

Rgb fieldEdgeColour(const Rgb& windowBackground, const Rgb& windowText)
{
    return readableOn(windowBackground, windowText);
}

} // namespace frontend
