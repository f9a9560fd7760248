// The read-outs' colour rule for the page's script, over colours as 0xRRGGBB integers: the script
// reads the label's colours from the browser's scheme and sets the text colour this gives.

#include "frontend/read_out_colours.h"

#include <emscripten/emscripten.h>

#include <cstdint>

namespace {

frontend::Rgb unpacked(std::uint32_t colour)
{
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour)};
}

std::uint32_t packed(const frontend::Rgb& colour)
{
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

} // namespace

extern "C" {

// The read-out's text colour on its background: the text's own where that is readable.
EMSCRIPTEN_KEEPALIVE std::uint32_t readableReadOutText(std::uint32_t background, std::uint32_t text)
{
    return packed(frontend::readableOn(unpacked(background), unpacked(text)));
}

} // extern "C"
