// The window in each colour scheme of the table (tests/colour_schemes.txt), as a real X server's
// screen shows it: the read-outs' text keeps its contrast on their backgrounds, and the field's
// edge is framed in the window's text colour just outside the field wherever the table says, the
// field's own pixels untouched. Measured from the screen's pixels, not the palette's.

#include "colour_schemes.h"
#include "form_access.h"
#include "frontend/field_edge.h"
#include "read_out_palette.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cstdint>
#include <map>
#include <memory>

Q_DECLARE_METATYPE(ColourScheme)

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

// The commonest colour of an area, which is its background, and the pixel that stands out from
// it the most.
std::pair<QRgb, QRgb> backgroundAndStrongestInk(const QImage& screen, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[screen.pixel(x, y)];
        }
    }
    const QRgb background = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first;
    QRgb ink = background;
    for (const auto& [pixel, count] : counts) {
        if (contrastRatio(QColor(pixel), QColor(background))
            > contrastRatio(QColor(ink), QColor(background))) {
            ink = pixel;
        }
    }
    return {background, ink};
}

} // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void readOutsAndFieldEdgeOnTheScreen_data();
    void readOutsAndFieldEdgeOnTheScreen();

private:
    std::unique_ptr<TForm1> form_;
    const QString defaultStyle_ = QApplication::style()->name();
};

void ColourSchemeTest::cleanup()
{
    form_.reset();
    QApplication::setStyle(defaultStyle_);
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void ColourSchemeTest::readOutsAndFieldEdgeOnTheScreen_data()
{
    QTest::addColumn<ColourScheme>("scheme");
    QTest::addColumn<bool>("active");
    const auto schemes = colourSchemes(PROJECT1_COLOUR_SCHEMES, "qt");
    QVERIFY(!schemes.empty());
    // A window shows as it opens, inactive where no window manager hands it the focus, and once
    // activated: some styles dim an inactive window's text.
    for (const ColourScheme& scheme : schemes) {
        QTest::addRow("%s, inactive", scheme.name.c_str()) << scheme << false;
        QTest::addRow("%s, active", scheme.name.c_str()) << scheme << true;
    }
}

void ColourSchemeTest::readOutsAndFieldEdgeOnTheScreen()
{
    QFETCH(ColourScheme, scheme);
    QFETCH(bool, active);
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));

    const QString style = QString::fromStdString(scheme.setUp.at("style"));
    QVERIFY2(QStyleFactory::keys().contains(style, Qt::CaseInsensitive), qPrintable(style));
    QApplication::setStyle(style);
    QPalette palette = QApplication::style()->standardPalette();
    for (const auto& [name, value] : scheme.setUp) {
        if (name != "style") {
            palette.setColor(QPalette::All, roles.at(name), QColor(QString::fromStdString(value)));
        }
    }
    QApplication::setPalette(palette);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    if (active) {
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    } else {
        QVERIFY(!form_->isActiveWindow());
    }
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    // The read-outs as a step leaves them, both showing a number.
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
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
                && backgroundAndStrongestInk(screen, onScreen(name)).first
                    == palette.color(group, background).rgb();
        }
        return readOutsShown && screen.copy(box) == field
            && screen.pixel(inWindow) == palette.color(group, QPalette::Window).rgb();
    };
    QVERIFY2(QTest::qWaitFor(shown, 5000), "the screen does not show the window as it stands");
    const QString state = active ? "active" : "inactive";
    const std::string row = scheme.name + ", " + state.toStdString();
    if (const QString folder = qEnvironmentVariable("PROJECT1_SCREENSHOTS"); !folder.isEmpty()) {
        screen.copy(window).save(
            QDir(folder).filePath(QStringLiteral("qt-%1-%2.png").arg(scheme.name.c_str(), state)));
    }

    const QRgb windowBackground = screen.pixel(inWindow);
    for (const auto& [name, role] : readOuts) {
        const auto [background, ink] = backgroundAndStrongestInk(screen, onScreen(name));
        const double contrast = contrastRatio(QColor(ink), QColor(background));
        qInfo("%s, %s: text %s on %s, contrast %.2f", row.c_str(), name, qPrintable(QColor(ink).name()),
              qPrintable(QColor(background).name()), contrast);
        QVERIFY2(contrast >= minimumReadOutContrast, name);
    }

    // The frame, or the window's background, on every pixel of the ring just outside the box.
    QCOMPARE(frontend::fieldNeedsEdge(rgb(windowBackground)), scheme.edge);
    // The window's text colour in the window's state, kept readable on it.
    const frontend::Rgb edge = frontend::fieldEdgeColour(
        rgb(windowBackground), rgb(palette.color(group, QPalette::WindowText).rgb()));
    const QRgb ring = scheme.edge ? qRgb(edge.red, edge.green, edge.blue) : windowBackground;
    const QRect around = box.adjusted(-1, -1, 1, 1);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (!box.contains(x, y) && screen.pixel(x, y) != ring) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 beside the field is %3, not %4")
                                     .arg(x - box.left())
                                     .arg(y - box.top())
                                     .arg(QColor(screen.pixel(x, y)).name(), QColor(ring).name())));
            }
        }
    }
    qInfo("%s: window %s, field's edge %s", row.c_str(), qPrintable(QColor(windowBackground).name()),
          scheme.edge ? qPrintable(QColor(ring).name()) : "not drawn");
}

QTEST_MAIN(ColourSchemeTest)
#include "colour_scheme_test.moc"
