#pragma once

// Qt's value types shown in GoogleTest's messages. They live in the global namespace, where
// GoogleTest looks for PrintTo beside the types.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* out)
{
    *out << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* out)
{
    *out << "(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* out)
{
    *out << s.width() << " by " << s.height();
}
inline void PrintTo(const QRect& r, std::ostream* out)
{
    *out << r.width() << " by " << r.height() << " at (" << r.x() << ", " << r.y() << ")";
}
inline void PrintTo(const QColor& c, std::ostream* out)
{
    *out << c.name(QColor::HexArgb).toStdString();
}

// Two images are the same when both are null or neither is, and they have one size, one device
// pixel ratio and the same pixels. Where they differ, the message says how, down to the first
// pixel that differs. For ASSERT_PRED_FORMAT2 and EXPECT_PRED_FORMAT2.
inline testing::AssertionResult sameImage(const char* actualText, const char* expectedText,
                                          const QImage& actual, const QImage& expected)
{
    const auto differ
        = [&] { return testing::AssertionFailure() << actualText << " and " << expectedText << " differ: "; };
    if (actual.isNull() != expected.isNull()) {
        return differ() << (actual.isNull() ? "the first" : "the second") << " is null";
    }
    if (actual.size() != expected.size()) {
        return differ() << "sizes " << testing::PrintToString(actual.size()) << " and "
                        << testing::PrintToString(expected.size());
    }
    if (actual.devicePixelRatio() != expected.devicePixelRatio()) {
        return differ() << "device pixel ratios " << actual.devicePixelRatio() << " and "
                        << expected.devicePixelRatio();
    }
    if (actual.format() != expected.format()) {
        return differ() << "formats " << actual.format() << " and " << expected.format();
    }
    if (actual == expected) {
        return testing::AssertionSuccess();
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                return differ() << "first at pixel (" << x << ", " << y << "), "
                                << testing::PrintToString(actual.pixelColor(x, y)) << " and "
                                << testing::PrintToString(expected.pixelColor(x, y));
            }
        }
    }
    return differ() << "in what their pixels mean: colour spaces or colour tables";
}
