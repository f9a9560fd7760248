#pragma once

#include <QProxyStyle>

class QStyleOptionButton;

// The application's style for push buttons whose caption must show whole whatever the system
// font: a caption too wide wraps onto two lines inside its button, one too large for that is drawn
// smaller. The button keeps its size. The caption also keeps its own direction: under a
// right-to-left desktop "<" is not mirrored into ">". The focused button shows a solid frame in
// its text colour, which every style keeps readable on its face: some styles' own focus (a faint
// dotted line, or none) is hard to see.
class CaptionFittingStyle final : public QProxyStyle {
    Q_OBJECT

public:
    CaptionFittingStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;

private:
    static void drawFocusFrame(const QStyleOptionButton& button, QPainter* painter);
};
