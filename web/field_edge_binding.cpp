// The field's edge rule for the page's script, over colours as 0xRRGGBB integers: the script
// reads the window's colours from the browser's scheme and frames the field where this says.

#include "frontend/field_edge.h"

#include <emscripten/emscripten.h>

#include <cstdint>

namespace {

frontend::Rgb unpacked(std::uint32_t colour)
{
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour)};
}

} // namespace

extern "C" {

// 1 where the field needs its edge drawn on a window of this background, 0 where not.
EMSCRIPTEN_KEEPALIVE int fieldNeedsEdge(std::uint32_t windowBackground)
{
    return frontend::fieldNeedsEdge(unpacked(windowBackground)) ? 1 : 0;
}

// The frame's colour on a window of these colours.
EMSCRIPTEN_KEEPALIVE std::uint32_t fieldEdgeColour(std::uint32_t windowBackground, std::uint32_t windowText)
{
    const frontend::Rgb edge = frontend::fieldEdgeColour(unpacked(windowBackground), unpacked(windowText));
    return (std::uint32_t{edge.red} << 16) | (std::uint32_t{edge.green} << 8) | edge.blue;
}

} // extern "C"
