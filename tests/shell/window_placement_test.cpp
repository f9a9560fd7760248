#include "qt_printing.h"
#include "window_placement.h"

#include <gtest/gtest.h>

namespace {

struct Placement {
    const char* row;
    QRect window;
    QRect available;
    qreal scale;
    QPoint expected;
};

void PrintTo(const Placement& placement, std::ostream* out)
{
    *out << placement.row;
}

const QRect designed(234, 157, 540, 437);

const Placement placements[] = {
    {"Fits", designed, QRect(0, 0, 1024, 768), 1.0, QPoint(234, 157)},
    {"FitsExactly", designed, QRect(0, 0, 774, 594), 1.0, QPoint(234, 157)},
    {"PastTheRightEdge", designed, QRect(0, 0, 700, 768), 1.0, QPoint(160, 157)},
    {"PastTheBottom", designed, QRect(0, 0, 1024, 500), 1.0, QPoint(234, 63)},
    // A panel along the top and left takes part of the screen.
    {"BesidePanels", designed, QRect(300, 200, 724, 568), 1.0, QPoint(300, 200)},
    {"PanelsPastBothEdges", designed, QRect(100, 30, 600, 500), 1.0, QPoint(160, 93)},
    // 1024 by 768 at 1.5: Qt rounds 682.67 logical pixels up to 683.
    {"ScaledBy1_5", designed, QRect(0, 0, 683, 512), 1.5, QPoint(142, 74)},
    {"ScaledFits", designed, QRect(0, 0, 819, 614), 1.25, QPoint(234, 157)},
    {"LargerThanTheScreen", designed, QRect(0, 0, 512, 384), 2.0, QPoint(0, 0)},
    {"LargerPanels", designed, QRect(40, 25, 341, 256), 3.0, QPoint(40, 25)},
    {"LeftOfTheScreen", QRect(-50, -20, 540, 437), QRect(0, 0, 1024, 768), 1.0, QPoint(0, 0)},
};

} // namespace

class WindowPlacementTest : public testing::TestWithParam<Placement> { };

TEST_P(WindowPlacementTest, WindowKeepsItsPlaceWhereItFits)
{
    const Placement& placement = GetParam();
    ASSERT_EQ(fittedPosition(placement.window, placement.available, placement.scale), placement.expected);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacementTest, testing::ValuesIn(placements),
                         [](const testing::TestParamInfo<Placement>& tested) { return tested.param.row; });
