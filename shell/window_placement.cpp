#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// One axis: the designed start where [start, start + length) lies within [low, high], otherwise
// the start nearest to it that does, and low where the window is longer than the area.
int fitted(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

QPoint fittedPosition(const QRect& window, const QRect& available, qreal scale)
{
    const int margin = scale == 1.0 ? 0 : 1;
    const int right = available.x() + available.width() - margin;
    const int bottom = available.y() + available.height() - margin;
    return {fitted(window.x(), window.width(), available.x(), right),
            fitted(window.y(), window.height(), available.y(), bottom)};
}

void placeWindow(QWidget& window, const QPoint& designed)
{
    const QScreen* screen = QGuiApplication::screenAt(designed);
    if (screen == nullptr) {
        screen = window.screen();
    }
    const QRect frame(designed, window.frameGeometry().size());
    window.move(fittedPosition(frame, screen->availableGeometry(), screen->devicePixelRatio()));
}
