#include "frontend/field_edge.h"

namespace frontend {

bool fieldNeedsEdge(const Rgb& windowBackground)
{
    return contrastRatio(windowBackground, fieldBackground) < minimumEdgeContrast;
}

Rgb fieldEdgeColour(const Rgb& windowBackground, const Rgb& windowText)
{
    return readableOn(windowBackground, windowText);
}

} // namespace frontend
