#include "field_edge.h"

#include "field_scale.h"
#include "field_view.h"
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
    const QPalette& palette = window.palette();
    if (!shown_ || !field_.isVisible()
        || !frontend::fieldNeedsEdge(rgb(palette.color(window.backgroundRole())))) {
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
    const int block = fieldBlockSize(field_.devicePixelRatioF());
    const int side = exercise::Field::Width * block;
    const QPoint square
        = corner + QPoint(fieldOffset(box.x(), side), fieldOffset(box.y(), exercise::Field::Height * block));
    const int height = exercise::Field::Height * block;
    painter.setWorldTransform(toDevice.inverted());
    const frontend::Rgb edge = frontend::fieldEdgeColour(rgb(palette.color(window.backgroundRole())),
                                                         rgb(palette.color(window.foregroundRole())));
    const QColor ink(edge.red, edge.green, edge.blue);
    painter.fillRect(QRect(square.x() - block, square.y() - block, side + 2 * block, block), ink);
    painter.fillRect(QRect(square.x() - block, square.y() + height, side + 2 * block, block), ink);
    painter.fillRect(QRect(square.x() - block, square.y(), block, height), ink);
    painter.fillRect(QRect(square.x() + side, square.y(), block, height), ink);
}
