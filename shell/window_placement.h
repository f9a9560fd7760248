#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a top-level window opens, as Windows places one: at its designed position where the whole
// window fits within the screen's available area, otherwise moved along each axis just far enough
// to fit. A window larger than the area keeps its top-left corner, and with it the title bar, in view.
//
// The area comes in logical pixels, which Qt rounds to whole ones at a fractional scale, so there it
// may reach half a pixel past the screen's edge; scaled, a window is kept one logical pixel inside.
[[nodiscard]] QPoint fittedPosition(const QRect& window, const QRect& available, qreal scale);

// Moves the not yet shown window to its designed position, fitted to the screen that holds that
// position. Before the window is first shown Qt knows no frame around it, so its client area fits.
void placeWindow(QWidget& window, const QPoint& designed);
