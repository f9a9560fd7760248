// The read-outs' colour rule for the page's script, over colours as 0xRRGGBB integers: the script
// reads the label's colours from the browser's scheme and sets the text colour this gives.

#include "frontend/packed_rgb.h"
#include "frontend/read_out_colours.h"

#include <emscripten/emscripten.h>

#include <cstdint>

extern "C" {

// The read-out's text colour on its background: the text's own where that is readable.
EMSCRIPTEN_KEEPALIVE std::uint32_t readableReadOutText(std::uint32_t background, std::uint32_t text)
{
    return frontend::packedRgb(
        frontend::readableOn(frontend::unpackedRgb(background), frontend::unpackedRgb(text)));
}

} // extern "C"
