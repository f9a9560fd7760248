// Writes the application's icon in every size it ships in: project1-SIZE.png for each size for
// the desktop, project1.ico with all of them for Windows builds, and project1-SIZE.argb, the raw
// premultiplied pixels that the executable carries, so that it needs no image decoder at start-up.
//
//     make_icon OUTPUT_DIR SIZE...

#include "draw_icon.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Png {
    int size;
    QByteArray bytes;
};

void appendLittleEndian16(QByteArray& out, int value)
{
    const auto v = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void appendLittleEndian32(QByteArray& out, qint64 value)
{
    const auto v = qToLittleEndian(static_cast<quint32>(value));
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// An ICO file whose images are PNG streams, each a 32-bit image with alpha.
QByteArray icoFile(const std::vector<Png>& pngs)
{
    constexpr int headerSize = 6;
    constexpr int entrySize = 16;
    QByteArray out;
    appendLittleEndian16(out, 0); // reserved
    appendLittleEndian16(out, 1); // an icon, not a cursor
    appendLittleEndian16(out, static_cast<int>(pngs.size()));
    qint64 offset = headerSize + entrySize * static_cast<qint64>(pngs.size());
    for (const auto& [size, bytes] : pngs) {
        out.append(static_cast<char>(size >= 256 ? 0 : size)); // 0 stands for 256
        out.append(static_cast<char>(size >= 256 ? 0 : size));
        out.append('\0'); // no palette
        out.append('\0'); // reserved
        appendLittleEndian16(out, 1); // colour planes
        appendLittleEndian16(out, 32); // bits per pixel
        appendLittleEndian32(out, bytes.size());
        appendLittleEndian32(out, offset);
        offset += bytes.size();
    }
    for (const Png& png : pngs) {
        out.append(png.bytes);
    }
    return out;
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_icon: cannot create %s\n", argv[1]);
        return 1;
    }

    std::vector<Png> pngs;
    for (int arg = 2; arg < argc; ++arg) {
        const int size = std::atoi(argv[arg]);
        if (size < 1 || size > 256) {
            std::fprintf(stderr, "make_icon: %s is not a size from 1 to 256\n", argv[arg]);
            return 2;
        }
        const QImage icon = drawIcon(size);
        const QString raw = QStringLiteral("project1-%1.argb").arg(size);
        if (!write(out.filePath(raw),
                   QByteArray(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes()))) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(out.filePath(raw)));
            return 1;
        }
        Png& png = pngs.emplace_back(Png{size, {}});
        QBuffer buffer(&png.bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!icon.save(&buffer, "PNG")) {
            std::fprintf(stderr, "make_icon: cannot encode the %d pixel icon\n", size);
            return 1;
        }
        const QString name = QStringLiteral("project1-%1.png").arg(size);
        if (!write(out.filePath(name), png.bytes)) {
            std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
    }
    if (!write(out.filePath(QStringLiteral("project1.ico")), icoFile(pngs))) {
        std::fprintf(stderr, "make_icon: cannot write project1.ico\n");
        return 1;
    }
    return 0;
}
