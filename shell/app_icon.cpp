#include "app_icon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>

#include <array>

QIcon applicationIcon()
{
    // The executable carries each size as raw premultiplied ARGB32 pixels: decoding PNGs would
    // load Qt's image plugins, which costs more start-up time than the rest of the window.
    // PROJECT1_ICON_SIZES comes from the build, which draws the icon in those sizes.
    QIcon icon;
    for (const int size : std::array{PROJECT1_ICON_SIZES}) {
        const QByteArray bytes
            = QResource(QStringLiteral(":/icons/project1-%1.argb").arg(size)).uncompressedData();
        if (bytes.size() != qsizetype(size) * size * 4) {
            continue;
        }
        const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
