#include "caption_fitting_style.h"

#include "caption_fit.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

CaptionFittingStyle::CaptionFittingStyle()
    : QProxyStyle(QApplication::style()->name())
{
}

void CaptionFittingStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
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
