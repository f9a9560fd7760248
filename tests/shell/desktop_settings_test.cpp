#include "exercise/position.h"
#include "form_access.h"
#include "qt_printing.h"
#include "read_out_palette.h"
#include "shown_read_out.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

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

struct Scheme {
    const char* name;
    Roles roles;
};

void PrintTo(const Scheme& scheme, std::ostream* out)
{
    *out << scheme.name;
}

// The desktop's colour schemes, each over a style's own palette.
const Scheme schemes[] = {
    {"ItsOwn", {}},
    {"Breeze", breeze},
    {"BreezeDark", breezeDark},
    {"Qt6ctDarker", qt6ctDarker()},
};

// A label as it draws itself, measured as every edition's tests measure a read-out.
ShownReadOut shownReadOut(QLabel& label)
{
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shownReadOut(shown, shown.rect());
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

// Every test leaves the application's style, font, palette and layout direction as it found them.
class DesktopSettingsTest : public testing::Test {
protected:
    void TearDown() override
    {
        form_.reset();
        QApplication::setStyle(defaultStyle_);
        QApplication::setFont(defaultFont_);
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void checkReadOuts(const QPalette& palette) const;

    std::unique_ptr<TForm1> form_;
    const QString defaultStyle_ = QApplication::style()->name();
    const QFont defaultFont_ = QApplication::font();
};

// Each read-out keeps its background from the palette, and its text stands out from it.
void DesktopSettingsTest::checkReadOuts(const QPalette& palette) const
{
    const std::pair<const char*, QPalette::ColorRole> readOuts[] = {
        {"Label2", QPalette::Base},
        {"Label4", QPalette::HighlightedText},
    };
    for (const auto& [name, background] : readOuts) {
        const ShownReadOut shown = shownReadOut(label(*form_, name));
        const QColor shownBackground(shown.background.red, shown.background.green, shown.background.blue);
        const QColor ink(shown.ink.red, shown.ink.green, shown.ink.blue);
        ASSERT_EQ(shownBackground, palette.color(background)) << name;
        ASSERT_GE(shown.contrast, minimumReadOutContrast) << name << ": text " << ink.name().toStdString()
                                                          << " on " << shownBackground.name().toStdString();
    }
}

class ReadOutPalettes : public DesktopSettingsTest,
                        public testing::WithParamInterface<std::tuple<const char*, Scheme>> { };

TEST_P(ReadOutPalettes, ReadOutsStayReadableInEveryPalette)
{
    const QString style = QString::fromLatin1(std::get<0>(GetParam()));
    const QPalette palette = paletteOf(style, std::get<1>(GetParam()).roles);

    QApplication::setStyle(style);
    QApplication::setPalette(palette);
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));

    checkReadOuts(palette);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ReadOutPalettes,
                         testing::Combine(testing::Values("Fusion", "Windows"), testing::ValuesIn(schemes)),
                         [](const testing::TestParamInfo<ReadOutPalettes::ParamType>& tested) {
                             return std::string(std::get<0>(tested.param)) + "_"
                                 + std::get<1>(tested.param).name;
                         });

TEST_F(DesktopSettingsTest, ReadOutsFollowAPaletteChange)
{
    form_ = std::make_unique<TForm1>();
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    for (const QPalette& palette : {paletteOf("Fusion", breezeDark), paletteOf("Fusion", breeze)}) {
        QApplication::setPalette(palette);
        // The window takes the new palette from a posted event.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return form_->palette().color(QPalette::Base) == palette.color(QPalette::Base); }));
        ASSERT_NO_FATAL_FAILURE(checkReadOuts(palette));
    }
}

// What "-reverse" on the command line does.
TEST_F(DesktopSettingsTest, WindowStaysLeftToRightOnARightToLeftDesktop)
{
    const auto shownWindow = [this] {
        form_ = std::make_unique<TForm1>();
        form_->show();
        return QTest::qWaitForWindowExposed(form_.get()) ? form_->grab().toImage() : QImage();
    };
    const QImage leftToRight = shownWindow();
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage rightToLeft = shownWindow();
    ASSERT_FALSE(leftToRight.isNull());
    ASSERT_PRED_FORMAT2(sameImage, rightToLeft, leftToRight);

    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    const int x = exercise::X1;
    QTest::mouseClick(&button(*form_, "BitBtn4"), Qt::LeftButton);
    ASSERT_EQ(exercise::X1, x - 1);
}

class CaptionFontSizes : public DesktopSettingsTest,
                         public testing::WithParamInterface<std::tuple<const char*, int>> { };

TEST_P(CaptionFontSizes, CaptionsShowWholeAndNothingMovesAtAnyFontSize)
{
    const QString style = QString::fromLatin1(std::get<0>(GetParam()));
    const int points = std::get<1>(GetParam());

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));

    for (const QLabel* shown : form_->findChildren<QLabel*>()) {
        ASSERT_EQ(shown->pos(), layout.at(shown->objectName()).topLeft())
            << shown->objectName().toStdString();
        ASSERT_EQ(shown->size(), shown->sizeHint()) << shown->objectName().toStdString();
    }
    for (QPushButton* shown : form_->findChildren<QPushButton*>()) {
        const QString name = shown->objectName();
        ASSERT_EQ(shown->geometry(), layout.at(name)) << name.toStdString();
        // A caption cut off runs up to the edge of the button's contents, where the style clips it,
        // or stops short of it by the gap between two letters; a whole one keeps clear of it by
        // more than that.
        QStyleOptionButton option;
        option.initFrom(shown);
        const QRect contents = shown->style()->subElementRect(QStyle::SE_PushButtonContents, &option, shown);
        // The focus frame is drawn in the captions' colour: the caption is measured without it.
        shown->clearFocus();
        const QImage image = shown->grab().toImage();
        const int scale = qRound(image.devicePixelRatio());
        const int clear = 4 * scale;
        const QRect inside(contents.topLeft() * scale + QPoint(clear, 1),
                           contents.size() * scale - QSize(2 * clear, 2));
        const QRect ink = captionInk(image);
        ASSERT_FALSE(ink.isEmpty()) << name.toStdString();
        ASSERT_TRUE(inside.contains(ink))
            << name.toStdString() << ": caption at " << testing::PrintToString(ink) << " in "
            << testing::PrintToString(inside);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, CaptionFontSizes,
                         testing::Combine(testing::Values("Fusion", "Windows"), testing::Range(8, 17)),
                         [](const testing::TestParamInfo<CaptionFontSizes::ParamType>& tested) {
                             return std::string(std::get<0>(tested.param)) + "_"
                                 + std::to_string(std::get<1>(tested.param)) + "pt";
                         });
