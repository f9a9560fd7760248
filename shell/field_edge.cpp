#include "field_edge.h"

#include "field_view.h"
#include "frontend/field_edge.h"
#include "frontend/field_geometry.h"
#include "frontend/packed_rgb.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

FieldEdge::FieldEdge(FieldView& field)
    : QObject(&field)
    , field_(field)
{
    field.installEventFilter(this);
    if (QWidget* window = field.parentWidget()) {
        window->installEventFilter(this);
    }
}

void FieldEdge::fieldShown()
{
    if (!shown_) {
        shown_ = true;
        if (QWidget* window = field_.parentWidget()) {
            window->update();
        }
    }
}

bool FieldEdge::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* window = field_.parentWidget();
    if (window == nullptr) {
        return false;
    }
    if (watched == window && event->type() == QEvent::Paint) {
        // The window's own background is painted before its paint event, and its children after
        // it: the frame goes between them.
        paintOn(*window);
    } else if (watched == &field_
               && (event->type() == QEvent::Move || event->type() == QEvent::Resize
                   || event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // The frame follows the view, and lies partly or wholly outside it, where the view's own
        // repaints do not reach.
        window->update();
    }
    return false;
}

void FieldEdge::paintOn(QWidget& window) const
{
    if (!shown_ || !field_.isVisible()) {
        return;
    }
    QPainter painter(&window);
    // In device pixels, as the field itself is drawn (field_view.cpp): the square of blocks lies
    // where the view puts it in its box, and the frame around it is a block thick.
    const QTransform toDevice = painter.deviceTransform();
    const QRect view = field_.geometry();
    const QPoint corner = toDevice.map(QPointF(view.topLeft())).toPoint();
    const QPoint box
        = toDevice.map(QPointF(view.left() + view.width(), view.top() + view.height())).toPoint() - corner;
    const frontend::FieldGeometry shown
        = frontend::fieldGeometry(field_.devicePixelRatioF(), box.x(), box.y());
    const auto onWindow = [&corner](const frontend::DeviceBox& b) {
        return QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1)).translated(corner);
    };
    painter.setWorldTransform(toDevice.inverted());
    // Where the square overhangs the view's box, at a scale just below a whole number, the view
    // cannot paint: the window shows that part of the field, under the view.
    const QRect square = onWindow(shown.square);
    const QRegion overhang = QRegion(square) - QRegion(QRect(corner, QSize(box.x(), box.y())));
    const QImage raster = field_.rasterImage();
    if (!overhang.isEmpty() && !raster.isNull()) {
        painter.setClipRegion(overhang);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(square, raster);
        painter.setClipping(false);
    }
    const QPalette& palette = window.palette();
    const frontend::Rgb background = frontend::unpackedRgb(palette.color(window.backgroundRole()).rgb());
    if (!frontend::fieldNeedsEdge(background)) {
        return;
    }
    const QColor ink(frontend::packedRgb(frontend::fieldEdgeColour(
        background, frontend::unpackedRgb(palette.color(window.foregroundRole()).rgb()))));
    for (const frontend::DeviceBox& side : shown.frame) {
        painter.fillRect(onWindow(side), ink);
    }
}
