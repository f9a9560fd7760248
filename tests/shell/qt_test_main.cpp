// The runner of the Qt window tests: GoogleTest's, with the one QApplication that widgets need,
// made as QtTest's runner made it. The platform and its scale come from the test's environment.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases needs no display.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const QApplication app(argc, argv);
    // Fonts in points measure as at 96 DPI, whatever the screen's resolution.
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    return RUN_ALL_TESTS();
}
