#include "caption_fit.h"

#include <QFontMetrics>
#include <QRect>

#include <optional>

namespace {

// How a button lays out its caption: centred, lines broken only where the text breaks them.
constexpr int captionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;

bool fits(const QString& text, const QFontMetrics& metrics, QSize box)
{
    const QSize needed = metrics.boundingRect(QRect(QPoint(), box), captionFlags, text).size();
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// The caption on one line, or broken at the space that keeps the longer line shortest.
std::optional<QString> layOut(const QString& caption, const QFont& font, QSize box)
{
    const QFontMetrics metrics(font);
    if (fits(caption, metrics, box)) {
        return caption;
    }
    std::optional<QString> best;
    int bestWidth = 0;
    for (qsizetype space = caption.indexOf(u' '); space >= 0; space = caption.indexOf(u' ', space + 1)) {
        const QString wrapped = caption.left(space) + u'\n' + caption.mid(space + 1);
        const int width = metrics.boundingRect(QRect(QPoint(), box), captionFlags, wrapped).width();
        if (fits(wrapped, metrics, box) && (!best || width < bestWidth)) {
            best = wrapped;
            bestWidth = width;
        }
    }
    return best;
}

QFont scaled(const QFont& font, double factor)
{
    QFont smaller = font;
    if (font.pointSizeF() > 0) {
        smaller.setPointSizeF(font.pointSizeF() * factor);
    } else {
        smaller.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor)));
    }
    return smaller;
}

} // namespace

CaptionFit fitCaption(const QString& caption, const QFont& font, QSize box)
{
    // Five per cent smaller at a time, down to a fifth of the size, where any caption of a few
    // words has long fitted a button that can hold a line at all.
    double factor = 1.0;
    for (int step = 0; step < 32; ++step, factor *= 0.95) {
        const QFont tried = scaled(font, factor);
        if (const std::optional<QString> text = layOut(caption, tried, box)) {
            return {*text, tried};
        }
    }
    return {caption, scaled(font, factor)};
}
