#include "draw_icon.h"

#include <QPainter>
#include <QPainterPath>

QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The design is laid out on a 256-unit grid.
    painter.scale(size / 256.0, size / 256.0);

    painter.setPen(QPen(QColor(0x4a, 0x52, 0x5e), 12));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(10, 10, 236, 236), 30, 30);

    painter.setPen(QPen(Qt::black, 12, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(88, 88, 80, 80));

    QPainterPath track;
    track.moveTo(50, 206);
    track.lineTo(50, 128);
    track.lineTo(128, 128);
    painter.setPen(QPen(QColor(255, 0, 0), 18, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(track);

    painter.setPen(QPen(QColor(0x9e, 0, 0), 6));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(QPointF(128, 128), 22, 22);
    painter.end();
    return image;
}
