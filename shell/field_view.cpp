#include "field_view.h"

#include <QPaintEvent>
#include <QPainter>

using exercise::Field;

FieldView::FieldView(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(Field::Width, Field::Height);
    // The raster is anchored at the top-left and never moves, so a resize needs no full repaint.
    setAttribute(Qt::WA_StaticContents);
}

void FieldView::showChanged(const exercise::Rect& changed)
{
    // The box lies within the field, whose edges fit in an int.
    if (!changed.isEmpty()) {
        update(QRect(QPoint(static_cast<int>(changed.left), static_cast<int>(changed.top)),
                     QPoint(static_cast<int>(changed.right) - 1, static_cast<int>(changed.bottom) - 1)));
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
    // Scaled screens get each field pixel as a solid block: no smoothing, so the marks stay crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect() & raster.rect();
    painter.drawImage(area, raster, area);
}
