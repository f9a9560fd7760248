#include "read_out_palette.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

double relativeLuminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

QColor mix(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

// Keeps a read-out's text colour in step with the palette it inherits.
class ReadOutColours final : public QObject {
public:
    ReadOutColours(QLabel& label, QPalette::ColorRole background, QPalette::ColorRole text)
        : QObject(&label)
        , label_(label)
        , background_(background)
        , text_(text)
    {
        label.setBackgroundRole(background);
        label.setForegroundRole(text);
        label.setAutoFillBackground(true);
        update();
        label.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &label_ && event->type() == QEvent::PaletteChange) {
            update();
        }
        return false;
    }

private:
    // The label's own palette holds the adjusted text colour, so the pairing is read from the
    // palette it would inherit.
    void update()
    {
        const QWidget* parent = label_.parentWidget();
        const QPalette inherited = parent ? parent->palette() : QApplication::palette(&label_);
        QPalette palette = label_.palette();
        bool changed = false;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QColor readable
                = readableOn(inherited.color(group, background_), inherited.color(group, text_));
            if (palette.color(group, text_) != readable) {
                palette.setColor(group, text_, readable);
                changed = true;
            }
        }
        // Setting the palette sends another change; the second finds nothing to do.
        if (changed) {
            label_.setPalette(palette);
        }
    }

    QLabel& label_;
    QPalette::ColorRole background_;
    QPalette::ColorRole text_;
};

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& background, const QColor& text)
{
    if (contrastRatio(text, background) >= minimumReadOutContrast) {
        return text;
    }
    // One of black and white always reaches the minimum, since their ratios multiply to 21.
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    const QColor extreme
        = contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    // The contrast grows steadily on the way, so the least share that suffices is found by halving.
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 16; ++i) {
        const double middle = (low + high) / 2;
        if (contrastRatio(mix(text, extreme, middle), background) >= minimumReadOutContrast) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return mix(text, extreme, high);
}

void showAsReadOut(QLabel& label, QPalette::ColorRole background, QPalette::ColorRole text)
{
    new ReadOutColours(label, background, text);
}
