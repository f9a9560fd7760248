// The field's edge rule for the page's script, over colours as 0xRRGGBB integers: the script
// reads the window's colours from the browser's scheme and frames the field where this says.

#include "frontend/field_edge.h"
#include "frontend/packed_rgb.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// 1 where the field needs its edge drawn on a window of this background, 0 where not.
EMSCRIPTEN_KEEPALIVE int fieldNeedsEdge(std::uint32_t windowBackground)
{
    return frontend::fieldNeedsEdge(frontend::unpackedRgb(windowBackground)) ? 1 : 0;
}

// The frame's colour on a window of these colours.
EMSCRIPTEN_KEEPALIVE std::uint32_t fieldEdgeColour(std::uint32_t windowBackground, std::uint32_t windowText)
{
    return frontend::packedRgb(frontend::fieldEdgeColour(frontend::unpackedRgb(windowBackground),
                                                         frontend::unpackedRgb(windowText)));
}

} // extern "C"
