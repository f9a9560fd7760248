#include "read_out_colours.h"

#include "frontend/read_out_colours.h"

namespace {

frontend::Rgb rgb(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

} // namespace

COLORREF readableSysColour(int background, int text)
{
    const frontend::Rgb shown = frontend::readableOn(rgb(GetSysColor(background)), rgb(GetSysColor(text)));
    return RGB(shown.red, shown.green, shown.blue);
}
