#include "app_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <array>

QIcon applicationIcon()
{
    // The executable carries the raw premultiplied ARGB32 pixels: decoding PNGs would load Qt's image
    // plugins, which costs more start-up time than the rest of the window.
    QIcon icon;
    for (const int size : std::array{16, 32, 48, 64, 128, 256}) {
        const QResource pixels(QStringLiteral(":/icons/project1-%1.argb").arg(size));
        const QByteArray bytes = pixels.uncompressedData();
        if (bytes.size() != qsizetype(size) * size * 4) {
            continue;
        }
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
