#include "form_access.h"
#include "read_out_palette.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <map>
#include <memory>

namespace {

using Roles = std::map<QPalette::ColorRole, QColor>;

QPalette paletteOf(const QString& style, const Roles& roles)
{
    QPalette palette = std::unique_ptr<QStyle>(QStyleFactory::create(style))->standardPalette();
    for (const auto& [role, colour] : roles) {
        palette.setColor(QPalette::All, role, colour);
    }
    return palette;
}

// KDE Plasma's Breeze and Breeze Dark colour schemes, as the desktop hands them to Qt programs.
const Roles breeze{
    {QPalette::Window, {239, 240, 241}},   {QPalette::WindowText, {35, 38, 41}},
    {QPalette::Base, {255, 255, 255}},     {QPalette::Text, {35, 38, 41}},
    {QPalette::Button, {252, 252, 252}},   {QPalette::ButtonText, {35, 38, 41}},
    {QPalette::Highlight, {61, 174, 233}}, {QPalette::HighlightedText, {255, 255, 255}},
};
const Roles breezeDark{
    {QPalette::Window, {32, 35, 38}},      {QPalette::WindowText, {252, 252, 252}},
    {QPalette::Base, {27, 30, 32}},        {QPalette::Text, {252, 252, 252}},
    {QPalette::Button, {41, 44, 48}},      {QPalette::ButtonText, {252, 252, 252}},
    {QPalette::Highlight, {61, 174, 233}}, {QPalette::HighlightedText, {252, 252, 252}},
};

// qt6ct's "darker" scheme: its list of active colours, in the order of Qt's colour roles.
Roles qt6ctDarker()
{
    const char* colours[] = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff",
                             "#ffffff", "#ffffff", "#3d3d3d", "#222020", "#e7e4e0", "#12608a", "#f9f9f9",
                             "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff"};
    Roles roles;
    int role = 0;
    for (const char* colour : colours) {
        roles[static_cast<QPalette::ColorRole>(role++)] = QColor(colour);
    }
    roles.erase(QPalette::NoRole);
    return roles;
}

// The colour of a label's background, which covers most of it, and the pixel that stands out
// from it the most.
std::pair<QColor, QColor> backgroundAndStrongestInk(QLabel& label)
{
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            ++counts[shown.pixel(x, y)];
        }
    }
    const QColor background(std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first);
    QColor ink = background;
    for (const auto& [pixel, count] : counts) {
        if (contrastRatio(QColor(pixel), background) > contrastRatio(ink, background)) {
            ink = QColor(pixel);
        }
    }
    return {background, ink};
}

} // namespace

class DesktopSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void readOutsStayReadableInEveryPalette_data();
    void readOutsStayReadableInEveryPalette();
    void readOutsFollowAPaletteChange();

private:
    void checkReadOuts(const QPalette& palette) const;

    std::unique_ptr<TForm1> form_;
};

void DesktopSettingsTest::cleanup()
{
    form_.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void DesktopSettingsTest::readOutsStayReadableInEveryPalette_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");

    for (const QString style : {"Fusion", "Windows"}) {
        QTest::addRow("%s, its own", qPrintable(style)) << style << paletteOf(style, {});
        QTest::addRow("%s, Breeze", qPrintable(style)) << style << paletteOf(style, breeze);
        QTest::addRow("%s, Breeze Dark", qPrintable(style)) << style << paletteOf(style, breezeDark);
        QTest::addRow("%s, qt6ct darker", qPrintable(style)) << style << paletteOf(style, qt6ctDarker());
    }
}

void DesktopSettingsTest::readOutsStayReadableInEveryPalette()
{
    QFETCH(QString, style);
    QFETCH(QPalette, palette);

    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));

    checkReadOuts(palette);
}

void DesktopSettingsTest::readOutsFollowAPaletteChange()
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    for (const QPalette& palette : {paletteOf("Fusion", breezeDark), paletteOf("Fusion", breeze)}) {
        QApplication::setPalette(palette);
        // The window takes the new palette from a posted event.
        QTRY_COMPARE(form_->palette().color(QPalette::Base), palette.color(QPalette::Base));
        checkReadOuts(palette);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

// Each read-out keeps its background from the palette, and its text stands out from it.
void DesktopSettingsTest::checkReadOuts(const QPalette& palette) const
{
    const std::pair<const char*, QPalette::ColorRole> readOuts[] = {
        {"Label2", QPalette::Base},
        {"Label4", QPalette::HighlightedText},
    };
    for (const auto& [name, background] : readOuts) {
        const auto [shownBackground, ink] = backgroundAndStrongestInk(label(*form_, name));
        QCOMPARE(shownBackground, palette.color(background));
        const double contrast = contrastRatio(ink, shownBackground);
        QVERIFY2(contrast >= minimumReadOutContrast,
                 qPrintable(QStringLiteral("%1: text %2 on %3, contrast %4")
                                .arg(name, ink.name(), shownBackground.name())
                                .arg(contrast, 0, 'f', 2)));
    }
}

QTEST_MAIN(DesktopSettingsTest)
#include "desktop_settings_test.moc"
