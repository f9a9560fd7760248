// The field's edge rule for the page's script, over a colour as a 0xRRGGBB integer: the script
// reads the window's background from the browser's scheme and frames the field where this says.

#include "frontend/field_edge.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// 1 where the field needs its edge drawn on a window of this background, 0 where not.
EMSCRIPTEN_KEEPALIVE int fieldNeedsEdge(std::uint32_t windowBackground)
{
    return frontend::fieldNeedsEdge({static_cast<std::uint8_t>(windowBackground >> 16),
                                     static_cast<std::uint8_t>(windowBackground >> 8),
                                     static_cast<std::uint8_t>(windowBackground)})
        ? 1
        : 0;
}

} // extern "C"
