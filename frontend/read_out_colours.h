#pragma once

#include "exercise/colour.h"

#include <cstdint>
#include <optional>
#include <string_view>

// The one rule for the read-outs' colours in every edition: each read-out is drawn in a pair of
// the desktop's colours, and its text is kept readable on its background whatever the scheme.
namespace frontend {

// A colour of the desktop's, in the exercise's own 24-bit form.
using Rgb = exercise::Colour;

// The system colours that the read-outs are shown on, opaque, named as the layout names them: a
// window's background (clWindow) and highlighted text's (clHighlightText). The text takes the
// colour that the system pairs with each: a window's text, and the highlight that highlighted text
// is written on.
enum class ReadOutBackground { Window, HighlightText };

[[nodiscard]] std::optional<ReadOutBackground> readOutBackgroundNamed(std::string_view name);

// Contrast ratio of two colours as the Web Content Accessibility Guidelines define it: from 1
// (the same) to 21 (black on white).
[[nodiscard]] double contrastRatio(const Rgb& a, const Rgb& b);

// The least a read-out's text keeps against its background: the guidelines' level for normal text.
inline constexpr double minimumReadOutContrast = 4.5;

// The contrast that text of a colour keeps on the screen: antialiased text may reach its colour
// only to within one step of each channel, toward the background, even in its strongest pixels
// (light text on dark grey in Qt's HighContrastInverse style does), so that is what counts.
[[nodiscard]] double shownContrast(const Rgb& background, const Rgb& text);

// The colour itself where its shown contrast reaches the minimum on the background; otherwise the
// same colour moved just far enough toward black or white, whichever the background is farther
// from.
[[nodiscard]] Rgb readableOn(const Rgb& background, const Rgb& text);

} // namespace frontend
