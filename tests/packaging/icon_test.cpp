#include <QFile>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <iterator>

// The icon files the build draws, as the desktop and Windows read them.
class IconTest : public QObject {
    Q_OBJECT

private slots:
    void pngHasItsSizeAndAnAlphaChannel_data();
    void pngHasItsSizeAndAnAlphaChannel();
    void icoHoldsAllSixSizesAt32BitsPerPixel();
};

namespace {

QString iconPath(const QString& name)
{
    return QStringLiteral(PROJECT1_ICON_DIR "/") + name;
}

// The sizes the build draws the icon in.
constexpr int iconSizes[] = {PROJECT1_ICON_SIZES};

} // namespace

void IconTest::pngHasItsSizeAndAnAlphaChannel_data()
{
    QTest::addColumn<int>("size");
    for (const int size : iconSizes) {
        QTest::addRow("%d", size) << size;
    }
}

void IconTest::pngHasItsSizeAndAnAlphaChannel()
{
    QFETCH(int, size);
    const QImage icon(iconPath(QStringLiteral("project1-%1.png").arg(size)), "PNG");
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));
    QVERIFY(icon.hasAlphaChannel());
    // Transparent in the rounded-off corner, opaque in the middle.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

void IconTest::icoHoldsAllSixSizesAt32BitsPerPixel()
{
    QFile file(iconPath(QStringLiteral("project1.ico")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // Little-endian fields, read a byte at a time.
    const auto byte = [&](qsizetype at) { return quint32(static_cast<unsigned char>(ico.at(at))); };
    const auto u16 = [&](qsizetype at) { return quint16(byte(at) | byte(at + 1) << 8); };
    const auto u32 = [&](qsizetype at) { return u16(at) | quint32(u16(at + 2)) << 16; };

    QVERIFY(ico.size() >= 6);
    QCOMPARE(u16(0), quint16(0));
    QCOMPARE(u16(2), quint16(1));
    QCOMPARE(u16(4), quint16(std::size(iconSizes)));
    QList<int> sizes;
    for (int i = 0; i < int(std::size(iconSizes)); ++i) {
        const qsizetype entry = 6 + 16 * i;
        QVERIFY(ico.size() >= entry + 16);
        const int width = byte(entry) == 0 ? 256 : int(byte(entry));
        QCOMPARE(u16(entry + 6), quint16(32));
        const quint32 length = u32(entry + 8);
        const quint32 offset = u32(entry + 12);
        QVERIFY(qsizetype(offset) + qsizetype(length) <= ico.size());
        const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
        QCOMPARE(image.size(), QSize(width, width));
        QVERIFY(image.hasAlphaChannel());
        sizes << width;
    }
    QList<int> expected(std::begin(iconSizes), std::end(iconSizes));
    std::sort(sizes.begin(), sizes.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(sizes, expected);
}

QTEST_APPLESS_MAIN(IconTest)
#include "icon_test.moc"
