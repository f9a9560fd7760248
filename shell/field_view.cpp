#include "field_view.h"

#include "field_edge.h"
#include "frontend/field_geometry.h"

#include <QPaintEvent>
#include <QPainter>

using exercise::Field;

FieldView::FieldView(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(Field::Width, Field::Height);
    // The raster is anchored at the top-left and never moves, so a resize needs no full repaint.
    setAttribute(Qt::WA_StaticContents);
    edge_ = new FieldEdge(*this);
}

void FieldView::showChanged(const exercise::Rect& changed)
{
    if (changed.isEmpty()) {
        return;
    }
    edge_->fieldShown();
    // The box lies within the field, whose edges fit in an int: its blocks, in logical pixels.
    const qreal scale = devicePixelRatioF();
    const frontend::FieldGeometry shown
        = frontend::fieldGeometry(scale, qRound(width() * scale), qRound(height() * scale));
    const int block = shown.block;
    const int offsetX = shown.square.left;
    const int offsetY = shown.square.top;
    const auto toLogical = [scale](int device) { return device / scale; };
    const QRectF area(QPointF(toLogical(offsetX + block * static_cast<int>(changed.left)),
                              toLogical(offsetY + block * static_cast<int>(changed.top))),
                      QPointF(toLogical(offsetX + block * static_cast<int>(changed.right)),
                              toLogical(offsetY + block * static_cast<int>(changed.bottom))));
    // At a fractional scale Qt rounds the view's own place on the screen, and the area it repaints:
    // a whole logical pixel more on each side covers both.
    const int margin = scale == block ? 0 : 1;
    const QRect repainted = area.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    update(repainted);
    // Where the square overhangs the view, the window shows that part of it (field_edge.h).
    QWidget* window = parentWidget();
    if (window != nullptr && !rect().contains(repainted)) {
        window->update(repainted.translated(pos()));
    }
}

QImage FieldView::rasterImage() const
{
    if (!field_.hasSurface()) {
        return {};
    }
    // Wraps the raster without copying; it lives as long as the view.
    return {field_.bits(), Field::Width, Field::Height, Field::BytesPerLine, QImage::Format_RGB888};
}

void FieldView::paintEvent(QPaintEvent* event)
{
    const QImage raster = rasterImage();
    if (raster.isNull()) {
        return;
    }
    QPainter painter(this);
    // Drawn in device pixels from the device pixel nearest the view's corner, where Qt puts the
    // view on the screen: each field pixel is a whole block there, and never blended.
    const QTransform toDevice = painter.deviceTransform();
    const QPoint corner = toDevice.map(QPointF(0, 0)).toPoint();
    const QPoint box = toDevice.map(QPointF(width(), height())).toPoint() - corner;
    const frontend::FieldGeometry shown = frontend::fieldGeometry(devicePixelRatioF(), box.x(), box.y());
    const int block = shown.block;
    const QPoint start(shown.square.left, shown.square.top);
    painter.setWorldTransform(QTransform::fromTranslate(corner.x() + start.x(), corner.y() + start.y())
                              * toDevice.inverted());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Only the field pixels that the repainted area touches.
    const QRect asked = painter.worldTransform().inverted().mapRect(QRectF(event->rect())).toAlignedRect();
    const QRect area(QPoint(asked.left() / block, asked.top() / block),
                     QPoint(asked.right() / block, asked.bottom() / block));
    const QRect source = area.adjusted(-1, -1, 1, 1) & raster.rect();
    painter.drawImage(QRect(source.topLeft() * block, source.size() * block), raster, source);
}
