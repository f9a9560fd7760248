#include "read_out_palette.h"

#include "frontend/packed_rgb.h"
#include "frontend/read_out_colours.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace {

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
    return frontend::contrastRatio(frontend::unpackedRgb(a.rgb()), frontend::unpackedRgb(b.rgb()));
}

QColor readableOn(const QColor& background, const QColor& text)
{
    const frontend::Rgb readable
        = frontend::readableOn(frontend::unpackedRgb(background.rgb()), frontend::unpackedRgb(text.rgb()));
    return QColor(frontend::packedRgb(readable));
}

void showAsReadOut(QLabel& label, QPalette::ColorRole background, QPalette::ColorRole text)
{
    new ReadOutColours(label, background, text);
}

void showAsReadOut(QLabel& label, frontend::ReadOutBackground background)
{
    switch (background) {
    case frontend::ReadOutBackground::Window:
        showAsReadOut(label, QPalette::Base, QPalette::Text);
        return;
    case frontend::ReadOutBackground::HighlightText:
        showAsReadOut(label, QPalette::HighlightedText, QPalette::Highlight);
        return;
    }
}
