#include "exercise/position.h"
#include "form_access.h"
#include "read_out_palette.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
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

// The smallest rectangle that holds every reddish pixel.
QRect captionInk(const QImage& image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() - std::max(pixel.green(), pixel.blue()) > 48) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

} // namespace

class DesktopSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void readOutsStayReadableInEveryPalette_data();
    void readOutsStayReadableInEveryPalette();
    void readOutsFollowAPaletteChange();
    void windowStaysLeftToRightOnARightToLeftDesktop();
    void captionsShowWholeAndNothingMovesAtAnyFontSize_data();
    void captionsShowWholeAndNothingMovesAtAnyFontSize();

private:
    void checkReadOuts(const QPalette& palette) const;

    std::unique_ptr<TForm1> form_;
    const QFont defaultFont_ = QApplication::font();
};

void DesktopSettingsTest::cleanup()
{
    form_.reset();
    QApplication::setFont(defaultFont_);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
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
        // The window takes the new palette from a posted event. (qWaitFor, not QTRY_*: since
        // Qt 6.7 those macros narrow a long to an int in our code.)
        QVERIFY(QTest::qWaitFor(
            [&] { return form_->palette().color(QPalette::Base) == palette.color(QPalette::Base); }));
        checkReadOuts(palette);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

// What "-reverse" on the command line does.
void DesktopSettingsTest::windowStaysLeftToRightOnARightToLeftDesktop()
{
    const auto shownWindow = [this] {
        form_ = std::make_unique<TForm1>();
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get()) ? form_->grab().toImage() : QImage();
    };
    const QImage leftToRight = shownWindow();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = shownWindow();
    QVERIFY(!leftToRight.isNull());
    QCOMPARE(rightToLeft, leftToRight);

    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    const int x = exercise::X1;
    QTest::mouseClick(&button(*form_, "BitBtn4"), Qt::LeftButton);
    QCOMPARE(exercise::X1, x - 1);
}

void DesktopSettingsTest::captionsShowWholeAndNothingMovesAtAnyFontSize_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("points");
    for (const QString style : {"Fusion", "Windows"}) {
        for (int points = 8; points <= 16; ++points) {
            QTest::addRow("%s, %d pt", qPrintable(style), points) << style << points;
        }
    }
}

void DesktopSettingsTest::captionsShowWholeAndNothingMovesAtAnyFontSize()
{
    QFETCH(QString, style);
    QFETCH(int, points);

    QApplication::setStyle(style);
    // Where the controls sit at the default font.
    std::map<QString, QRect> layout;
    {
        const TForm1 form;
        for (const QWidget* control : form.findChildren<QWidget*>()) {
            layout[control->objectName()] = control->geometry();
        }
    }
    QFont font = QApplication::font();
    font.setPointSize(points);
    QApplication::setFont(font);
    // Captions in a colour that nothing else on a button has, so that their ink can be told apart.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::ButtonText, Qt::red);
    QApplication::setPalette(palette);
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));

    for (const QLabel* shown : form_->findChildren<QLabel*>()) {
        QCOMPARE(shown->pos(), layout.at(shown->objectName()).topLeft());
        QCOMPARE(shown->size(), shown->sizeHint());
    }
    for (QPushButton* shown : form_->findChildren<QPushButton*>()) {
        const QString name = shown->objectName();
        QCOMPARE(shown->geometry(), layout.at(name));
        // A caption cut off runs up to the edge of the button's contents, where the style clips it,
        // or stops short of it by the gap between two letters; a whole one keeps clear of it by
        // more than that.
        QStyleOptionButton option;
        option.initFrom(shown);
        const QRect contents = shown->style()->subElementRect(QStyle::SE_PushButtonContents, &option, shown);
        const QImage image = shown->grab().toImage();
        const int scale = qRound(image.devicePixelRatio());
        const int clear = 4 * scale;
        const QRect inside(contents.topLeft() * scale + QPoint(clear, 1),
                           contents.size() * scale - QSize(2 * clear, 2));
        const QRect ink = captionInk(image);
        QVERIFY2(!ink.isEmpty(), qPrintable(name));
        QVERIFY2(inside.contains(ink),
                 qPrintable(QStringLiteral("%1: caption at %2,%3 %4x%5 in %6,%7 %8x%9")
                                .arg(name)
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(inside.x())
                                .arg(inside.y())
                                .arg(inside.width())
                                .arg(inside.height())));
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
