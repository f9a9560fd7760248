#include "qt_printing.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

QString iconPath(const QString& name)
{
    return QStringLiteral(PROJECT1_ICON_DIR "/") + name;
}

// The sizes the build draws the icon in.
constexpr int iconSizes[] = {PROJECT1_ICON_SIZES};

} // namespace

// The icon files the build draws, as the desktop and Windows read them.
class IconPngTest : public testing::TestWithParam<int> { };

TEST_P(IconPngTest, PngHasItsSizeAndAnAlphaChannel)
{
    const int size = GetParam();
    const QImage icon(iconPath(QStringLiteral("project1-%1.png").arg(size)), "PNG");
    ASSERT_FALSE(icon.isNull());
    ASSERT_EQ(icon.size(), QSize(size, size));
    ASSERT_TRUE(icon.hasAlphaChannel());
    // Transparent in the rounded-off corner, opaque in the middle.
    ASSERT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    ASSERT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPngTest, testing::ValuesIn(iconSizes), testing::PrintToStringParamName());

TEST(IconTest, IcoHoldsAllSixSizesAt32BitsPerPixel)
{
    QFile file(iconPath(QStringLiteral("project1.ico")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.errorString().toStdString();
    const QByteArray ico = file.readAll();
    // Little-endian fields, read a byte at a time.
    const auto byte = [&](qsizetype at) { return quint32(static_cast<unsigned char>(ico.at(at))); };
    const auto u16 = [&](qsizetype at) { return quint16(byte(at) | byte(at + 1) << 8); };
    const auto u32 = [&](qsizetype at) { return u16(at) | quint32(u16(at + 2)) << 16; };

    ASSERT_GE(ico.size(), 6);
    ASSERT_EQ(u16(0), quint16(0));
    ASSERT_EQ(u16(2), quint16(1));
    ASSERT_EQ(u16(4), quint16(std::size(iconSizes)));
    QList<int> sizes;
    for (int i = 0; i < int(std::size(iconSizes)); ++i) {
        const qsizetype entry = 6 + 16 * i;
        ASSERT_GE(ico.size(), entry + 16);
        const int width = byte(entry) == 0 ? 256 : int(byte(entry));
        ASSERT_EQ(u16(entry + 6), quint16(32));
        const quint32 length = u32(entry + 8);
        const quint32 offset = u32(entry + 12);
        ASSERT_LE(qsizetype(offset) + qsizetype(length), ico.size());
        const QImage image = QImage::fromData(ico.mid(offset, length), "PNG");
        ASSERT_EQ(image.size(), QSize(width, width));
        ASSERT_TRUE(image.hasAlphaChannel());
        sizes << width;
    }
    QList<int> expected(std::begin(iconSizes), std::end(iconSizes));
    std::sort(sizes.begin(), sizes.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(sizes, expected);
}
