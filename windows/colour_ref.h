#pragma once

#include "exercise/colour.h"

#include <windows.h>

// The system's colours, COLORREF (0x00BBGGRR), in the front end's form, and back.
[[nodiscard]] inline exercise::Colour rgbOf(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

[[nodiscard]] inline COLORREF colourRef(const exercise::Colour& colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}
