#include "window_placement.h"

#include <QTest>

class WindowPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void windowKeepsItsPlaceWhereItFits_data();
    void windowKeepsItsPlaceWhereItFits();
};

void WindowPlacementTest::windowKeepsItsPlaceWhereItFits_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("expected");

    const QRect designed(234, 157, 540, 437);
    QTest::newRow("fits") << designed << QRect(0, 0, 1024, 768) << 1.0 << QPoint(234, 157);
    QTest::newRow("fits exactly") << designed << QRect(0, 0, 774, 594) << 1.0 << QPoint(234, 157);
    QTest::newRow("past the right edge") << designed << QRect(0, 0, 700, 768) << 1.0 << QPoint(160, 157);
    QTest::newRow("past the bottom") << designed << QRect(0, 0, 1024, 500) << 1.0 << QPoint(234, 63);
    // A panel along the top and left takes part of the screen.
    QTest::newRow("beside panels") << designed << QRect(300, 200, 724, 568) << 1.0 << QPoint(300, 200);
    QTest::newRow("panels, past both edges")
        << designed << QRect(100, 30, 600, 500) << 1.0 << QPoint(160, 93);
    // 1024 by 768 at 1.5: Qt rounds 682.67 logical pixels up to 683.
    QTest::newRow("scaled by 1.5") << designed << QRect(0, 0, 683, 512) << 1.5 << QPoint(142, 74);
    QTest::newRow("scaled, fits") << designed << QRect(0, 0, 819, 614) << 1.25 << QPoint(234, 157);
    QTest::newRow("larger than the screen") << designed << QRect(0, 0, 512, 384) << 2.0 << QPoint(0, 0);
    QTest::newRow("larger, panels") << designed << QRect(40, 25, 341, 256) << 3.0 << QPoint(40, 25);
    QTest::newRow("left of the screen")
        << QRect(-50, -20, 540, 437) << QRect(0, 0, 1024, 768) << 1.0 << QPoint(0, 0);
}

void WindowPlacementTest::windowKeepsItsPlaceWhereItFits()
{
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(qreal, scale);
    QFETCH(QPoint, expected);
    QCOMPARE(fittedPosition(window, available, scale), expected);
}

QTEST_APPLESS_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
