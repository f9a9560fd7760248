#pragma once

#include "frontend/read_out_colours.h"

// The rule for the field's edge in every edition, beside the read-outs' colour rule: the field is
// white, and where the window around it is nearly as light, nothing shows where the field ends.
// Then each edition draws a frame of one pixel in the scheme's text colour around the field's box,
// outside it, so that the field's own pixels stay as the exercise draws them.
namespace frontend {

// The colour of an empty field: the exercise's white.
inline constexpr Rgb fieldBackground = exercise::clWhite;

// Below this contrast against the field's white a window's background is as light as the field:
// a high-contrast scheme's white, a page's forced light colours, Wine's near-white default. The
// usual light greys (Qt's Fusion, Windows' and the browsers' defaults, 1.14 to 1.2) show the field's
// edge as the window always has, and keep their look.
inline constexpr double minimumEdgeContrast = 1.1;

// Whether the field needs its edge drawn on a window of this background.
[[nodiscard]] bool fieldNeedsEdge(const Rgb& windowBackground);

// The frame's colour: the window's text colour, kept readable on the window by the read-outs'
// rule, so that the frame stands out from the window and the field as plainly as text does, even
// where a scheme dims an inactive window's text.
[[nodiscard]] Rgb fieldEdgeColour(const Rgb& windowBackground, const Rgb& windowText);

} // namespace frontend
