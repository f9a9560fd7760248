#pragma once

#include "frontend/read_out_colours.h"

#include <QColor>
#include <QPalette>

class QLabel;

// The read-outs' colour rule of every edition (frontend/read_out_colours.h), in Qt's colours.
[[nodiscard]] double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double minimumReadOutContrast = frontend::minimumReadOutContrast;
[[nodiscard]] QColor readableOn(const QColor& background, const QColor& text);

// Makes the label opaque in the palette's colour for the background role and draws its text in
// the colour the palette pairs with that background, kept readable on it. Follows later changes
// of the palette, as when the desktop switches to a dark scheme.
void showAsReadOut(QLabel& label, QPalette::ColorRole background, QPalette::ColorRole text);
// The same for one of the front end's read-out backgrounds: clWindow is Qt's Base with its Text,
// clHighlightText the HighlightedText role with the Highlight it is written on.
void showAsReadOut(QLabel& label, frontend::ReadOutBackground background);
