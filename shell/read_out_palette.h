#pragma once

#include <QColor>
#include <QPalette>

class QLabel;

// Contrast ratio of two colours as the Web Content Accessibility Guidelines define it: from 1
// (the same) to 21 (black on white).
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);

// The least a read-out's text keeps against its background: the guidelines' level for normal text.
inline constexpr double minimumReadOutContrast = 4.5;

// The colour itself where it reaches the minimum contrast on the background; otherwise the same
// colour moved just far enough toward black or white, whichever the background is farther from.
[[nodiscard]] QColor readableOn(const QColor& background, const QColor& text);

// Makes the label opaque in the palette's colour for the background role and draws its text in
// the colour the palette pairs with that background, kept readable on it. Follows later changes
// of the palette, as when the desktop switches to a dark scheme.
void showAsReadOut(QLabel& label, QPalette::ColorRole background, QPalette::ColorRole text);
