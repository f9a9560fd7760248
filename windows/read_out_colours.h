#pragma once

#include <windows.h>

// The text colour that the system pairs with a background, kept readable on it by the read-outs'
// colour rule: high-contrast and custom schemes can pair colours that are too close.
[[nodiscard]] COLORREF readableSysColour(int background, int text);
