// Where the field shows on a scaled screen, for the page's script (field_scale.js, field_edge.js),
// by the rule of every edition: the script reads the browser's scale and the field's box, and
// places the canvas as this says.

#include "frontend/field_geometry.h"

#include <emscripten/emscripten.h>

extern "C" {

// The side of a field pixel's block of device pixels at the scale.
EMSCRIPTEN_KEEPALIVE int fieldBlock(double scale)
{
    return frontend::fieldBlock(scale);
}

// Where the square of blocks starts on one axis of a box of the given side, in device pixels;
// negative where the square overhangs the box.
EMSCRIPTEN_KEEPALIVE int fieldOrigin(int box, int block)
{
    return frontend::fieldOrigin(box, block);
}

} // extern "C"
