#include "exercise/field.h"
#include "exercise/position.h"
#include "form_access.h"
#include "unit1_layout.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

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

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowHasItsCaptionSizeAndPlace();
    void windowCarriesItsIconInSixSizes();
    void controlsSitWhereTheLayoutPutsThem_data();
    void controlsSitWhereTheLayoutPutsThem();
    void labelsFitTheirTextAndHaveTheirBackgrounds();
    void tabMovesThroughTheButtonsInOrder();
    void fieldIsEmptyUntilTheFirstSetUp();
    void setUpButtonClearsPlacesAndDrawsTheTarget();
    void fieldSurvivesHideAndShow();
    void resizingMovesNothing();
    void fieldPixelsShowAsSolidBlocksAtAnyScale();

private:
    [[nodiscard]] FieldView& image() const { return fieldView(*form_); }
    [[nodiscard]] QPushButton& button(const char* name) const { return ::button(*form_, name); }
    [[nodiscard]] QLabel& label(const char* name) const { return ::label(*form_, name); }
    [[nodiscard]] QImage shownField() const { return ::shownField(*form_); }

    std::unique_ptr<TForm1> form_;
};

void MainWindowTest::init()
{
    X1 = 0;
    Y1 = 0;
    form_ = std::make_unique<TForm1>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void MainWindowTest::cleanup()
{
    form_.reset();
}

void MainWindowTest::windowHasItsCaptionSizeAndPlace()
{
    QCOMPARE(form_->windowTitle(), QStringLiteral("Управление без обратной связи"));
    QCOMPARE(form_->size(), QSize(layout::window.width, layout::window.height));
    QCOMPARE(form_->pos(), QPoint(layout::window.left, layout::window.top));
}

void MainWindowTest::windowCarriesItsIconInSixSizes()
{
    QList<QSize> sizes = form_->windowIcon().availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QList<QSize> expected;
    for (const int size : {PROJECT1_ICON_SIZES}) {
        expected << QSize(size, size);
    }
    std::sort(expected.begin(), expected.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(sizes, expected);
}

void MainWindowTest::controlsSitWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");

    QTest::newRow("field") << "Image1" << QString();
    QTest::newRow("set-up") << "BitBtn1" << QStringLiteral("Управляемый объект и мишень");
    QTest::newRow("up") << "BitBtn2"
                        << "^";
    QTest::newRow("down") << "BitBtn3"
                          << "V";
    QTest::newRow("left") << "BitBtn4"
                          << "<";
    QTest::newRow("right") << "BitBtn5"
                           << ">";
    QTest::newRow("result") << "BitBtn6" << QStringLiteral("Результат");
}

void MainWindowTest::controlsSitWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);

    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), form_.get());
    // Where the layout file puts it, as the other editions read that file.
    QCOMPARE(control->geometry(), layoutBox(name));
    if (auto* push = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(push->text(), caption);
        QVERIFY(push->icon().isNull());
    } else {
        QVERIFY(qobject_cast<FieldView*>(control));
        // One pixel of the box for each of the field's.
        QCOMPARE(control->size(), QSize(exercise::Field::Width, exercise::Field::Height));
    }
}

void MainWindowTest::labelsFitTheirTextAndHaveTheirBackgrounds()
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
        QCOMPARE(shown.text(), expected.text);
        QCOMPARE(shown.pos(), layoutBox(expected.name).topLeft());
        const QString fault = wholeTextFault(shown);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(expected.name, fault)));
        QCOMPARE(shown.autoFillBackground(), expected.opaque);
        if (expected.opaque) {
            QCOMPARE(shown.backgroundRole(), expected.background);
        }
    }
}

void MainWindowTest::tabMovesThroughTheButtonsInOrder()
{
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    button("BitBtn1").setFocus();
    const char* order[] = {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6", "BitBtn1"};
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString(next));
    }
}

void MainWindowTest::fieldIsEmptyUntilTheFirstSetUp()
{
    QVERIFY(!image().field().hasSurface());
    // Nothing of the field shows: the grab is the window's background throughout.
    const QImage shown = image().grab().toImage();
    const QColor background = form_->palette().color(QPalette::Window);
    for (const QPoint p : {QPoint(0, 0), QPoint(100, 100), QPoint(199, 199)}) {
        QCOMPARE(shown.pixelColor(p * shown.devicePixelRatio()), background);
    }
}

void MainWindowTest::setUpButtonClearsPlacesAndDrawsTheTarget()
{
    QTest::mouseClick(&button("BitBtn1"), Qt::LeftButton);

    QVERIFY(X1 >= 0 && X1 < 200 && Y1 >= 0 && Y1 < 200);
    const QImage shown = shownField();
    QCOMPARE(shown, image().rasterImage());
    // The target's rim is drawn over the disc: a centre that falls on the rim shows black.
    const auto within = [](int v) { return v >= 80 && v <= 119; };
    const bool onRim = ((X1 == 80 || X1 == 119) && within(Y1)) || ((Y1 == 80 || Y1 == 119) && within(X1));
    QCOMPARE(shown.pixelColor(X1, Y1), toQColor(onRim ? clBlack : clRed));
    for (const QPoint rim : {QPoint(80, 80), QPoint(119, 100), QPoint(100, 119)}) {
        if (std::abs(rim.x() - X1) > 3 || std::abs(rim.y() - Y1) > 3) {
            QCOMPARE(shown.pixelColor(rim), toQColor(clBlack));
        }
    }
    const QPoint farCorner(X1 < 100 ? 199 : 0, Y1 < 100 ? 199 : 0);
    QCOMPARE(shown.pixelColor(farCorner), toQColor(clWhite));
    QCOMPARE(label("Label2").text(), QStringLiteral("Label2"));
    QCOMPARE(label("Label4").text(), QStringLiteral("Label4"));
}

void MainWindowTest::fieldSurvivesHideAndShow()
{
    QTest::mouseClick(&button("BitBtn1"), Qt::LeftButton);
    const QImage before = shownField();
    form_->showMinimized();
    form_->hide();
    form_->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QCOMPARE(shownField(), before);
    QCOMPARE(shownField(), image().rasterImage());
}

void MainWindowTest::resizingMovesNothing()
{
    // qWaitFor, not QTRY_*: since Qt 6.7 those macros narrow a long to an int in our code.
    form_->resize(900, 700);
    QVERIFY(QTest::qWaitFor([&] { return form_->size() == QSize(900, 700); }));
    QCOMPARE(image().geometry(), layoutBox("Image1"));
    QCOMPARE(button("BitBtn6").geometry(), layoutBox("BitBtn6"));
    form_->resize(300, 200);
    QVERIFY(QTest::qWaitFor([&] { return form_->size() == QSize(300, 200); }));
    QCOMPARE(image().geometry(), layoutBox("Image1"));
    QCOMPARE(label("Label4").pos(), layoutBox("Label4").topLeft());
}

void MainWindowTest::fieldPixelsShowAsSolidBlocksAtAnyScale()
{
    QTest::mouseClick(&button("BitBtn1"), Qt::LeftButton);
    const QImage field = image().rasterImage();
    const QImage shown = image().grab().toImage();
    const int scale = qRound(shown.devicePixelRatio());
    QCOMPARE(shown.size(), QSize(200, 200) * scale);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != field.pixel(x / scale, y / scale)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 at scale %3").arg(x).arg(y).arg(scale)));
            }
        }
    }
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
