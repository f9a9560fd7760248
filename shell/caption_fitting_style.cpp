#include "caption_fitting_style.h"

#include "caption_fit.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

CaptionFittingStyle::CaptionFittingStyle()
    : QProxyStyle(QApplication::style()->name())
{
}

void CaptionFittingStyle::drawFocusFrame(const QStyleOptionButton& button, QPainter* painter)
{
    // Two pixels wide, inside the button's own frame and clear of its caption.
    constexpr int inset = 3;
    constexpr int width = 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect ring = button.rect.adjusted(inset, inset, -inset, -inset);
    const QColor colour = button.palette.color(QPalette::ButtonText);
    painter->fillRect(QRect(ring.left(), ring.top(), ring.width(), width), colour);
    painter->fillRect(QRect(ring.left(), ring.bottom() - width + 1, ring.width(), width), colour);
    painter->fillRect(QRect(ring.left(), ring.top(), width, ring.height()), colour);
    painter->fillRect(QRect(ring.right() - width + 1, ring.top(), width, ring.height()), colour);
    painter->restore();
}

void CaptionFittingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButton && button != nullptr && (button->state & State_HasFocus) != 0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        drawFocusFrame(*button, painter);
        return;
    }
    if (element != CE_PushButtonLabel || !button || !button->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Here the option's rectangle is the part of the button inside its frame; the caption keeps
    // clear of the frame's sides by a few pixels.
    const CaptionFit fit = fitCaption(button->text, painter->font(), button->rect.size() - QSize(8, 0));
    QStyleOptionButton fitted(*button);
    fitted.text = fit.text;
    fitted.fontMetrics = QFontMetrics(fit.font);
    painter->save();
    painter->setFont(fit.font);
    // A painter takes the application's direction, not the widget's.
    painter->setLayoutDirection(button->direction);
    QProxyStyle::drawControl(element, &fitted, painter, widget);
    painter->restore();
}
