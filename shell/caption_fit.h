#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// A caption as it fits a button: its text, with a line break where it wraps, and its font.
struct CaptionFit {
    QString text;
    QFont font;
};

// The caption on one line in the given font where that fits the box; else wrapped at a space onto
// two lines; else the same in a smaller size of the font, as large as fits.
[[nodiscard]] CaptionFit fitCaption(const QString& caption, const QFont& font, QSize box);
