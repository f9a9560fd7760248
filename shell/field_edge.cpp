#include "field_edge.h"

#include "field_scale.h"
#include "frontend/field_edge.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <cstdint>

namespace {

frontend::Rgb rgb(const QColor& colour)
{
    const QColor opaque = colour.toRgb();
    return {static_cast<std::uint8_t>(opaque.red()), static_cast<std::uint8_t>(opaque.green()),
            static_cast<std::uint8_t>(opaque.blue())};
}

} // namespace

FieldEdge::FieldEdge(QWidget& field)
    : QObject(&field)
    , field_(field)
{
    field.installEventFilter(this);
    if (QWidget* window = field.parentWidget()) {
        window->installEventFilter(this);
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
        // The frame lies outside the view, where the view's own repaints do not reach.
        window->update();
    }
    return false;
}

void FieldEdge::paintOn(QWidget& window) const
{
    const QPalette& palette = window.palette();
    if (!field_.isVisible() || !frontend::fieldNeedsEdge(rgb(palette.color(window.backgroundRole())))) {
        return;
    }
    QPainter painter(&window);
    // In device pixels, as the field itself is drawn (field_view.cpp): the frame is as thick as a
    // field pixel's block, whole device pixels, and touches the view's box on the screen.
    const QTransform toDevice = painter.deviceTransform();
    const QRect box = field_.geometry();
    const QPoint topLeft = toDevice.map(QPointF(box.topLeft())).toPoint();
    const QPoint bottomRight
        = toDevice.map(QPointF(box.left() + box.width(), box.top() + box.height())).toPoint();
    const int side = fieldBlockSize(field_.devicePixelRatioF());
    painter.setWorldTransform(toDevice.inverted());
    const frontend::Rgb edge = frontend::fieldEdgeColour(rgb(palette.color(window.backgroundRole())),
                                                         rgb(palette.color(window.foregroundRole())));
    const QColor ink(edge.red, edge.green, edge.blue);
    const int width = bottomRight.x() - topLeft.x() + 2 * side;
    const int height = bottomRight.y() - topLeft.y();
    painter.fillRect(QRect(topLeft.x() - side, topLeft.y() - side, width, side), ink);
    painter.fillRect(QRect(topLeft.x() - side, bottomRight.y(), width, side), ink);
    painter.fillRect(QRect(topLeft.x() - side, topLeft.y(), side, height), ink);
    painter.fillRect(QRect(bottomRight.x(), topLeft.y(), side, height), ink);
}
