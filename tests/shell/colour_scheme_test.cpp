// The window in each colour scheme of the table (tests/colour_schemes.txt), as a real X server's
// screen shows it: the read-outs' text keeps its contrast on their backgrounds, and the field's
// edge is framed in the window's text colour just outside the field wherever the table says, the
// field's own pixels untouched. Measured from the screen's pixels, not the palette's.

#include "colour_schemes.h"
#include "exercise/position.h"
#include "focus_indicator.h"
#include "form_access.h"
#include "frontend/field_edge.h"
#include "frontend/read_out_colours.h"
#include "qt_printing.h"
#include "read_out_palette.h"
#include "shown_read_out.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// GoogleTest finds it beside the type, which the table's header declares.
void PrintTo(const ColourScheme& scheme, std::ostream* out)
{
    *out << scheme.name;
}

namespace {

const std::map<std::string, QPalette::ColorRole> roles{
    {"Window", QPalette::Window},       {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},           {"Text", QPalette::Text},
    {"Button", QPalette::Button},       {"ButtonText", QPalette::ButtonText},
    {"Highlight", QPalette::Highlight}, {"HighlightedText", QPalette::HighlightedText},
};

frontend::Rgb rgb(QRgb colour)
{
    return {static_cast<std::uint8_t>(qRed(colour)), static_cast<std::uint8_t>(qGreen(colour)),
            static_cast<std::uint8_t>(qBlue(colour))};
}

// Sets the scheme's style and its colours over the style's own; gives the palette it set.
QPalette applyScheme(const ColourScheme& scheme, const QString& style)
{
    QApplication::setStyle(style);
    QPalette palette = QApplication::style()->standardPalette();
    for (const auto& [name, value] : scheme.setUp) {
        if (name != "style") {
            palette.setColor(QPalette::All, roles.at(name), QColor(QString::fromStdString(value)));
        }
    }
    QApplication::setPalette(palette);
    return palette;
}

// A scheme of the table, and whether the window is active: a window shows as it opens, inactive
// where no window manager hands it the focus, and once activated; some styles dim an inactive
// window's text.
class ColourSchemes : public testing::TestWithParam<std::tuple<ColourScheme, bool>> {
protected:
    void TearDown() override
    {
        form_.reset();
        QApplication::setStyle(defaultStyle_);
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    std::unique_ptr<TForm1> form_;
    const QString defaultStyle_ = QApplication::style()->name();
};

TEST_P(ColourSchemes, ReadOutsAndFieldEdgeOnTheScreen)
{
    const auto& [scheme, active] = GetParam();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    const QString style = QString::fromStdString(scheme.setUp.at("style"));
    ASSERT_TRUE(QStyleFactory::keys().contains(style, Qt::CaseInsensitive)) << style.toStdString();
    const QPalette palette = applyScheme(scheme, style);
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    if (active) {
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    } else {
        ASSERT_FALSE(form_->isActiveWindow());
    }
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    // The read-outs as a step leaves them, both showing a number.
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    // Always the same digits: how near an antialiased glyph's strongest pixel comes to the text's
    // colour depends on the glyph, and a random position would make the measure vary from run to
    // run. Ones have straight stems, which reach it.
    exercise::X1 = 110;
    exercise::Y1 = 111;
    QTest::mouseClick(&button(*form_, "BitBtn5"), Qt::LeftButton);
    const QImage field = fieldView(*form_).rasterImage().convertToFormat(QImage::Format_RGB32);

    // The window as the X server shows it, once the server shows the field as it stands, on the
    // window's background of the state it is in. The test runs unscaled: a logical pixel is a
    // pixel of the screen.
    const QRect window(form_->mapToGlobal(QPoint(0, 0)), form_->size());
    const QRect box(fieldView(*form_).mapToGlobal(QPoint(0, 0)), QSize(200, 200));
    const QPoint inWindow = window.topLeft() + QPoint(4, 4);
    QImage screen;
    // The read-outs as they stand: their text, on their backgrounds.
    const std::pair<const char*, QPalette::ColorRole> readOuts[] = {
        {"Label2", QPalette::Base},
        {"Label4", QPalette::HighlightedText},
    };
    const auto onScreen = [&](const char* name) {
        const QLabel& readOut = label(*form_, name);
        return QRect(readOut.mapToGlobal(QPoint(0, 0)), readOut.size());
    };
    const auto shown = [&] {
        screen
            = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        bool readOutsShown = true;
        for (const auto& [name, background] : readOuts) {
            readOutsShown = readOutsShown
                && shownReadOut(screen, onScreen(name)).background
                    == rgb(palette.color(group, background).rgb());
        }
        return readOutsShown && screen.copy(box) == field
            && screen.pixel(inWindow) == palette.color(group, QPalette::Window).rgb();
    };
    ASSERT_TRUE(QTest::qWaitFor(shown, 5000)) << "the screen does not show the window as it stands";
    const QString state = active ? "active" : "inactive";
    const std::string row = scheme.name + ", " + state.toStdString();
    if (const QString folder = qEnvironmentVariable("PROJECT1_SCREENSHOTS"); !folder.isEmpty()) {
        screen.copy(window).save(
            QDir(folder).filePath(QStringLiteral("qt-%1-%2.png").arg(scheme.name.c_str(), state)));
    }

    const QRgb windowBackground = screen.pixel(inWindow);
    for (const auto& [name, role] : readOuts) {
        const ShownReadOut read = shownReadOut(screen, onScreen(name));
        const auto hex
            = [](const frontend::Rgb& c) { return QColor(c.red, c.green, c.blue).name().toStdString(); };
        qInfo("%s, %s: text %s on %s, contrast %.2f", row.c_str(), name, hex(read.ink).c_str(),
              hex(read.background).c_str(), read.contrast);
        EXPECT_GE(read.contrast, minimumReadOutContrast) << row << ", " << name;
    }

    // The frame, or the window's background, on every pixel of the ring just outside the box.
    EXPECT_EQ(frontend::fieldNeedsEdge(rgb(windowBackground)), scheme.edge)
        << row << ": the rule, on " << QColor(windowBackground).name().toStdString();
    // The window's text colour in the window's state, kept readable on it.
    const frontend::Rgb edge = frontend::fieldEdgeColour(
        rgb(windowBackground), rgb(palette.color(group, QPalette::WindowText).rgb()));
    const QRgb ring = scheme.edge ? qRgb(edge.red, edge.green, edge.blue) : windowBackground;
    const QRect around = box.adjusted(-1, -1, 1, 1);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!box.contains(x, y) && screen.pixel(x, y) != ring) {
                FAIL() << row << ": pixel " << x - box.left() << "," << y - box.top()
                       << " beside the field is " << QColor(screen.pixel(x, y)).name().toStdString()
                       << ", not " << QColor(ring).name().toStdString();
            }
        }
    }
    qInfo("%s: window %s, field's edge %s", row.c_str(), qPrintable(QColor(windowBackground).name()),
          scheme.edge ? qPrintable(QColor(ring).name()) : "not drawn");
}

// The focused button's indicator, as the screen shows it, must reach 3:1 all round the button
// (focus_indicator.h).
TEST_P(ColourSchemes, TheFocusedButtonShowsItAllRound)
{
    const auto& [scheme, active] = GetParam();
    if (!active) {
        GTEST_SKIP() << "an inactive window has no focus to show";
    }
    const QString style = QString::fromStdString(scheme.setUp.at("style"));
    const QPalette palette = applyScheme(scheme, style);
    form_ = std::make_unique<TForm1>();
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn6"}) {
        QPushButton& shown = button(*form_, name);
        const QRect box(shown.mapToGlobal(QPoint(0, 0)), shown.size());
        const auto grabbed = [&](QWidget& focus) {
            // As Tab moves it: styles show the focus that the keyboard moved.
            focus.setFocus(Qt::TabFocusReason);
            QImage last;
            // Once the screen has stopped changing.
            for (int i = 0; i < 50; ++i) {
                QTest::qWait(40);
                QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(box).convertToFormat(
                    QImage::Format_RGB32);
                if (now == last) {
                    break;
                }
                last = now;
            }
            return last;
        };
        const QImage unfocused = grabbed(button(*form_, std::string_view(name) == "BitBtn6" ? "BitBtn1" : "BitBtn6"));
        const QImage focused = grabbed(shown);
        ASSERT_TRUE(shown.hasFocus());
        const auto pixels = [](const QImage& image) {
            std::vector<frontend::Rgb> all;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    all.push_back(rgb(image.pixel(x, y)));
                }
            }
            return all;
        };
        const ShownFocus shownFocus
            = ::shownFocus(pixels(focused), pixels(unfocused), focused.width(), focused.height());
        const int sides = shownFocus.sides;
        const double weakest = shownFocus.weakest;
        qInfo("%s, %s: focus shows on %d sides of 4, at its weakest %.2f:1", scheme.name.c_str(), name, sides,
              weakest);
        if (const QString folder = qEnvironmentVariable("PROJECT1_SCREENSHOTS"); !folder.isEmpty()) {
            focused.save(QDir(folder).filePath(QStringLiteral("qt-%1-focus-%2.png").arg(scheme.name.c_str(), name)));
        }
        EXPECT_EQ(sides, 4) << scheme.name << ", " << name << ": the focus does not show all round at 3:1";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ColourSchemes,
                         testing::Combine(testing::ValuesIn(colourSchemes(PROJECT1_COLOUR_SCHEMES, "qt")),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<ColourSchemes::ParamType>& row) {
                             std::string name = std::get<0>(row.param).name
                                 + (std::get<1>(row.param) ? "_active" : "_inactive");
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
