// The window on a real X server whose screen Qt scales (QT_SCALE_FACTOR): where the window opens,
// and the field's pixels as the server shows them, where the table of scales that every edition's
// tests read (tests/field_scales.txt) puts them. Run in a 1024 by 768 Xvfb screen.

#include "field_scales.h"
#include "form_access.h"
#include "frontend/field_edge.h"
#include "frontend/packed_rgb.h"
#include "qt_printing.h"
#include "x_client.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// One axis of the window's place: the designed one where the window fits, otherwise touching the
// screen's far edge (as near as whole logical pixels allow), or at its near edge if larger.
QString placementFault(const char* axis, int start, int length, int designed, int screenLength, qreal scale)
{
    bool right = false;
    if (designed + length <= screenLength) {
        right = start == designed;
    } else if (length <= screenLength) {
        const int spare = screenLength - (start + length);
        right = spare >= 0 && spare < 2 * scale;
    } else {
        right = start == 0;
    }
    return right ? QString()
                 : QStringLiteral("%1 from %2 to %3, designed at %4, on a screen of %5; ")
                       .arg(QLatin1String(axis))
                       .arg(start)
                       .arg(start + length)
                       .arg(designed)
                       .arg(screenLength);
}

} // namespace

class ScaledScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x_.connected());
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        // Qt keeps the factor to some five decimals (191/96 as 1.989578).
        ASSERT_NEAR(form_->devicePixelRatioF(), scale_, 1e-4);
    }

    void TearDown() override { form_.reset(); }

    // The window as the X server has it; a test that cannot find it fails.
    void windowOnScreen(XClient::Area& area)
    {
        const auto found = x_.onScreen(static_cast<xcb_window_t>(form_->winId()));
        ASSERT_TRUE(found.has_value()) << "the X server does not know the window";
        area = *found;
    }

    // A device pixel of the layout's logical pixel, rounded as Qt places widgets.
    [[nodiscard]] int device(int logical) const { return qRound(logical * scale_); }

    qreal scale_ = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    XClient x_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(ScaledScreen, WindowOpensWhereItFitsOnTheScreen)
{
    const XClient::Area screen = x_.screen();
    XClient::Area shown{};
    ASSERT_NO_FATAL_FAILURE(windowOnScreen(shown));
    ASSERT_EQ(QSize(shown.width, shown.height), QSize(device(540), device(437)));
    const QString faults = placementFault("x", shown.x, shown.width, device(234), screen.width, scale_)
        + placementFault("y", shown.y, shown.height, device(157), screen.height, scale_);
    ASSERT_TRUE(faults.isEmpty()) << faults.toStdString();
    qInfo("window at %d,%d, %dx%d, on a %dx%d screen", shown.x, shown.y, shown.width, shown.height,
          screen.width, screen.height);
}

TEST_F(ScaledScreen, FieldPixelsAreWholeCentredBlocks)
{
    const FieldScale row = fieldScaleOf(PROJECT1_FIELD_SCALES, scale_);
    const int block = row.block;
    // Marks of every kind: the target, the disc, its track and the final position in black.
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    for (const char* step : {"BitBtn2", "BitBtn2", "BitBtn4", "BitBtn3", "BitBtn5", "BitBtn5"}) {
        QTest::mouseClick(&button(*form_, step), Qt::LeftButton);
    }
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    const QImage field = fieldView(*form_).rasterImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = form_->palette().color(QPalette::Window);
    // Around the square, a frame as thick as a block where the window is nearly as light as the
    // field; the window's background in the rest of the box and around it.
    const frontend::Rgb window = frontend::unpackedRgb(background.rgb());
    const frontend::Rgb ink = frontend::fieldEdgeColour(
        window, frontend::unpackedRgb(form_->palette().color(QPalette::WindowText).rgb()));
    const QRgb frame = frontend::fieldNeedsEdge(window) ? frontend::packedRgb(ink) : background.rgb();

    // The view's box on the screen, the blocks' square where the table puts it; one block more
    // around. Where the square is larger than the box, it overhangs the box, whole.
    XClient::Area placed{};
    ASSERT_NO_FATAL_FAILURE(windowOnScreen(placed));
    const QPoint view = fieldView(*form_).mapTo(form_.get(), QPoint(0, 0));
    const QRect box(QPoint(placed.x + device(view.x()), placed.y + device(view.y())),
                    QPoint(placed.x + device(view.x() + 200) - 1, placed.y + device(view.y() + 200) - 1));
    ASSERT_EQ(box.size(), QSize(row.box, row.box));
    const int side = 200 * block;
    const QPoint square = box.topLeft() + QPoint(row.origin, row.origin);

    // What the X server shows, read back from its screen.
    const auto mismatch = [&]() -> QString {
        const QImage screen
            = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        // At the largest scales the window, and so part of the field, lies past the screen's edge.
        const QRect checked
            = (box | QRect(square, QSize(side, side))).adjusted(-block, -block, block, block) & screen.rect();
        for (int y = checked.top(); y <= checked.bottom(); ++y) {
            for (int x = checked.left(); x <= checked.right(); ++x) {
                const QPoint inSquare = QPoint(x, y) - square;
                const bool inField
                    = inSquare.x() >= 0 && inSquare.y() >= 0 && inSquare.x() < side && inSquare.y() < side;
                const bool inFrame = inSquare.x() >= -block && inSquare.y() >= -block
                    && inSquare.x() < side + block && inSquare.y() < side + block;
                const QRgb wanted = inField ? field.pixel(inSquare.x() / block, inSquare.y() / block)
                    : inFrame               ? frame
                                            : background.rgb();
                if (screen.pixel(x, y) != wanted) {
                    return QStringLiteral("screen pixel %1,%2 is %3, not %4 (field pixel %5,%6)")
                        .arg(x)
                        .arg(y)
                        .arg(screen.pixel(x, y), 6, 16)
                        .arg(wanted, 6, 16)
                        .arg(inSquare.x() / block)
                        .arg(inSquare.y() / block);
                }
            }
        }
        return {};
    };
    // The server shows the repaint a moment after the clicks.
    QString found;
    const bool shown = QTest::qWaitFor([&] { return (found = mismatch()).isEmpty(); }, 5000);
    ASSERT_TRUE(shown) << found.toStdString();
    const QRect onScreen
        = QRect(square, QSize(side, side)) & QRect(0, 0, x_.screen().width, x_.screen().height);
    qInfo("field of 200 by 200 blocks of %d at %d,%d in a box of %dx%d at %d,%d; %dx%d of it on the screen",
          block, square.x(), square.y(), box.width(), box.height(), box.x(), box.y(), onScreen.width(),
          onScreen.height());
}
