#pragma once

#include <QProxyStyle>

// The application's style for push buttons whose caption must show whole whatever the system
// font: a caption too wide wraps onto two lines inside its button, one too large for that is drawn
// smaller. The button keeps its size. The caption also keeps its own direction: under a
// right-to-left desktop "<" is not mirrored into ">".
class CaptionFittingStyle final : public QProxyStyle {
    Q_OBJECT

public:
    CaptionFittingStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
