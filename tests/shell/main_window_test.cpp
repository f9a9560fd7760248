#include "exercise/field.h"
#include "exercise/position.h"
#include "form_access.h"
#include "qt_printing.h"
#include "unit1_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

using exercise::clBlack;
using exercise::clRed;
using exercise::clWhite;
using exercise::Colour;
using exercise::X1;
using exercise::Y1;

namespace {

QColor toQColor(Colour c)
{
    return {c.red, c.green, c.blue};
}

// A control of the window's layout file, by name: where the window must put it.
const layout::Control& inLayout(const QString& name)
{
    for (const layout::Control& control : layout::controls) {
        if (QString::fromWCharArray(control.name) == name) {
            return control;
        }
    }
    throw std::invalid_argument("the layout has no " + name.toStdString());
}

QRect layoutBox(const QString& name)
{
    const layout::Control& control = inLayout(name);
    return {control.left, control.top, control.width, control.height};
}

// What keeps a label from showing its whole text and no more, if anything. Its box must hold the
// text's line as the label's font measures it, and be no larger, so that an opaque read-out's
// colour keeps to its text; and it must show every pixel of the text as the text shows when drawn
// whole, unclipped, from the same place in the same font and colours. (The font's own bounds are
// no guide to that: they may reach a pixel beyond what a letter covers.)
QString wholeTextFault(QLabel& label)
{
    const QFontMetrics metrics(label.font());
    const QSize line = metrics.size(Qt::TextSingleLine, label.text());
    const QRect contents = label.contentsRect();
    const auto text = [](QSize s) { return QStringLiteral("%1 by %2").arg(s.width()).arg(s.height()); };
    if (contents.width() < line.width() || contents.height() < line.height()) {
        return QStringLiteral("its contents, %1, are smaller than its text's line, %2")
            .arg(text(contents.size()), text(line));
    }
    if (label.width() > line.width() || label.height() > line.height()) {
        return QStringLiteral("it is %1, larger than its text's line, %2")
            .arg(text(label.size()), text(line));
    }
    const QImage shown = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shown.devicePixelRatio();
    const int margin = line.height();
    QImage whole((label.size() + QSize(2 * margin, 2 * margin)) * ratio, QImage::Format_RGB32);
    whole.setDevicePixelRatio(ratio);
    const QColor background = label.palette().color(label.backgroundRole());
    whole.fill(background);
    {
        QPainter painter(&whole);
        painter.setFont(label.font());
        painter.setPen(label.palette().color(label.foregroundRole()));
        painter.drawText(contents.translated(margin, margin),
                         static_cast<int>(label.alignment()) | Qt::TextDontClip, label.text());
    }
    const QRect box(QPoint(margin, margin) * ratio, shown.size());
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            const QPoint at(x, y);
            const QPoint inBox = at - box.topLeft();
            if (box.contains(at) ? whole.pixel(at) != shown.pixel(inBox)
                                 : whole.pixel(at) != background.rgb()) {
                return QStringLiteral(
                           "it shows its text otherwise than drawn whole, first at pixel %1,%2 of its box")
                    .arg(inBox.x())
                    .arg(inBox.y());
            }
        }
    }
    return {};
}

} // namespace

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        X1 = 0;
        Y1 = 0;
        form_ = std::make_unique<TForm1>();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }

    [[nodiscard]] FieldView& image() const { return fieldView(*form_); }
    [[nodiscard]] QPushButton& button(const char* name) const { return ::button(*form_, name); }
    [[nodiscard]] QLabel& label(const char* name) const { return ::label(*form_, name); }
    [[nodiscard]] QImage shownField() const { return ::shownField(*form_); }

    std::unique_ptr<TForm1> form_;
};

TEST_F(MainWindowTest, WindowHasItsCaptionSizeAndPlace)
{
    ASSERT_EQ(form_->windowTitle(), QStringLiteral("Управление без обратной связи"));
    ASSERT_EQ(form_->size(), QSize(layout::window.width, layout::window.height));
    ASSERT_EQ(form_->pos(), QPoint(layout::window.left, layout::window.top));
}

TEST_F(MainWindowTest, WindowCarriesItsIconInSixSizes)
{
    QList<QSize> sizes = form_->windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QList<QSize> expected;
    for (const int size : {PROJECT1_ICON_SIZES}) {
        expected << QSize(size, size);
    }
    std::sort(expected.begin(), expected.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    ASSERT_EQ(sizes, expected);
}

struct PlacedControl {
    const char* row;
    const char* name;
    QString caption; // none: the field
};

void PrintTo(const PlacedControl& control, std::ostream* out)
{
    *out << control.name;
}

class ControlPlacement : public MainWindowTest, public testing::WithParamInterface<PlacedControl> { };

TEST_P(ControlPlacement, ControlsSitWhereTheLayoutPutsThem)
{
    const QString name = QString::fromLatin1(GetParam().name);
    const QString& caption = GetParam().caption;

    auto* control = form_->findChild<QWidget*>(name);
    ASSERT_TRUE(control);
    ASSERT_EQ(control->parentWidget(), form_.get());
    // Where the layout file puts it, as the other editions read that file.
    ASSERT_EQ(control->geometry(), layoutBox(name));
    if (auto* push = qobject_cast<QPushButton*>(control)) {
        ASSERT_EQ(push->text(), caption);
        ASSERT_TRUE(push->icon().isNull());
    } else {
        ASSERT_TRUE(qobject_cast<FieldView*>(control));
        // One pixel of the box for each of the field's.
        ASSERT_EQ(control->size(), QSize(exercise::Field::Width, exercise::Field::Height));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlPlacement,
    testing::Values(PlacedControl{"Field", "Image1", QString()},
                    PlacedControl{"SetUp", "BitBtn1", QStringLiteral("Управляемый объект и мишень")},
                    PlacedControl{"Up", "BitBtn2", "^"}, PlacedControl{"Down", "BitBtn3", "V"},
                    PlacedControl{"Left", "BitBtn4", "<"}, PlacedControl{"Right", "BitBtn5", ">"},
                    PlacedControl{"Result", "BitBtn6", QStringLiteral("Результат")}),
    [](const testing::TestParamInfo<PlacedControl>& tested) { return tested.param.row; });

TEST_F(MainWindowTest, LabelsFitTheirTextAndHaveTheirBackgrounds)
{
    struct Expected {
        const char* name;
        QString text;
        bool opaque;
        QPalette::ColorRole background;
    };
    const Expected labels[] = {
        {"Label1", "X=  ", false, QPalette::Window},
        {"Label2", "Label2", true, QPalette::Base},
        {"Label3", "Y=  ", false, QPalette::Window},
        {"Label4", "Label4", true, QPalette::HighlightedText},
    };
    for (const Expected& expected : labels) {
        QLabel& shown = label(expected.name);
        ASSERT_EQ(shown.text(), expected.text);
        ASSERT_EQ(shown.pos(), layoutBox(expected.name).topLeft());
        const QString fault = wholeTextFault(shown);
        ASSERT_TRUE(fault.isEmpty()) << expected.name << ": " << fault.toStdString();
        ASSERT_EQ(shown.autoFillBackground(), expected.opaque);
        if (expected.opaque) {
            ASSERT_EQ(shown.backgroundRole(), expected.background);
        }
    }
}

TEST_F(MainWindowTest, TabMovesThroughTheButtonsInOrder)
{
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    button("BitBtn1").setFocus();
    const char* order[] = {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn1"};
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QString(next));
    }
}

TEST_F(MainWindowTest, FieldIsEmptyUntilTheFirstCommand)
{
    ASSERT_FALSE(image().field().hasSurface());
    // Nothing of the field shows: the grab is the window's background throughout.
    const QImage shown = image().grab().toImage();
    const QColor background = form_->palette().color(QPalette::Window);
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 100), QPoint(199, 199)}) {
        ASSERT_EQ(shown.pixelColor(p * shown.devicePixelRatio()), background);
    }
}

TEST_F(MainWindowTest, SetUpButtonClearsPlacesAndDrawsTheTarget)
{
    QTest::mouseClick(&button("BitBtn1"), Qt::LeftButton);

    ASSERT_TRUE(X1 >= 0 && X1 < 200 && Y1 >= 0 && Y1 < 200) << X1 << ", " << Y1;
    const QImage shown = shownField();
    ASSERT_PRED_FORMAT2(sameImage, shown, image().rasterImage());
    // The target's rim is drawn over the disc: a centre that falls on the rim shows black.
    const auto within = [](int v) { return v >= 80 && v <= 119; };
    const bool onRim = ((X1 == 80 || X1 == 119) && within(Y1)) || ((Y1 == 80 || Y1 == 119) && within(X1));
    ASSERT_EQ(shown.pixelColor(X1, Y1), toQColor(onRim ? clBlack : clRed));
    for (const QPoint rim : {QPoint(80, 80), QPoint(119, 100), QPoint(100, 119)}) {
        if (std::abs(rim.x() - X1) > 3 || std::abs(rim.y() - Y1) > 3) {
            ASSERT_EQ(shown.pixelColor(rim), toQColor(clBlack));
        }
    }
    const QPoint farCorner(X1 < 100 ? 199 : 0, Y1 < 100 ? 199 : 0);
    ASSERT_EQ(shown.pixelColor(farCorner), toQColor(clWhite));
    ASSERT_EQ(label("Label2").text(), QStringLiteral("Label2"));
    ASSERT_EQ(label("Label4").text(), QStringLiteral("Label4"));
}

TEST_F(MainWindowTest, FieldSurvivesHideAndShow)
{
    QTest::mouseClick(&button("BitBtn1"), Qt::LeftButton);
    const QImage before = shownField();
    form_->showMinimized();
    form_->hide();
    form_->showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    ASSERT_PRED_FORMAT2(sameImage, shownField(), before);
    ASSERT_PRED_FORMAT2(sameImage, shownField(), image().rasterImage());
}

TEST_F(MainWindowTest, ResizingMovesNothing)
{
    form_->resize(900, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->size() == QSize(900, 700); }));
    ASSERT_EQ(image().geometry(), layoutBox("Image1"));
    ASSERT_EQ(button("BitBtn6").geometry(), layoutBox("BitBtn6"));
    form_->resize(300, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form_->size() == QSize(300, 200); }));
    ASSERT_EQ(image().geometry(), layoutBox("Image1"));
    ASSERT_EQ(label("Label4").pos(), layoutBox("Label4").topLeft());
}

TEST_F(MainWindowTest, FieldPixelsShowAsSolidBlocksAtAnyScale)
{
    QTest::mouseClick(&button("BitBtn1"), Qt::LeftButton);
    const QImage field = image().rasterImage();
    const QImage shown = image().grab().toImage();
    const int scale = qRound(shown.devicePixelRatio());
    ASSERT_EQ(shown.size(), QSize(200, 200) * scale);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != field.pixel(x / scale, y / scale)) {
                FAIL() << "pixel " << x << "," << y << " at scale " << scale;
            }
        }
    }
}
