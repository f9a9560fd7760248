#include "read_out_colours.h"

#include "colour_ref.h"
#include "frontend/read_out_colours.h"

COLORREF readableSysColour(int background, int text)
{
    return colourRef(frontend::readableOn(rgbOf(GetSysColor(background)), rgbOf(GetSysColor(text))));
}
