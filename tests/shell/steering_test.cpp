#include "exercise/position.h"
#include "form_access.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QTest>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

using exercise::X1;
using exercise::Y1;

namespace {

struct Arrow {
    const char* button;
    Qt::Key key;
    int dx;
    int dy;
};

const Arrow arrows[] = {
    {"BitBtn2", Qt::Key_Up, 0, -1},
    {"BitBtn3", Qt::Key_Down, 0, 1},
    {"BitBtn4", Qt::Key_Left, -1, 0},
    {"BitBtn5", Qt::Key_Right, 1, 0},
};

// Collects the areas that the widget is asked to paint.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }

    QRegion painted;
};

} // namespace

class SteeringTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mouseAndArrowKeysSteerAlike();
    void arrowKeysSteerWhereverTheFocusIs();
    void eachAutoRepeatedKeyPressIsOneStep();
    void spacePressesTheFocusedButton();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void readOutsGrowWithTheirText();
    void aStepRepaintsOnlyAroundTheMark();
    void controlsCarryAccessibleNamesAndKeyHints();

private:
    std::unique_ptr<TForm1> newForm();
    void focus(const char* name);

    std::unique_ptr<TForm1> form_;
};

std::unique_ptr<TForm1> SteeringTest::newForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

void SteeringTest::init()
{
    X1 = 0;
    Y1 = 0;
    form_ = newForm();
}

void SteeringTest::cleanup()
{
    form_.reset();
}

void SteeringTest::focus(const char* name)
{
    button(*form_, name).setFocus();
    QCOMPARE(QApplication::focusWidget(), &button(*form_, name));
}

void SteeringTest::mouseAndArrowKeysSteerAlike()
{
    const std::vector<int> walk{3, 3, 3, 1, 1, 2, 0, 0, 0, 0, 3};
    for (const int i : walk) {
        QTest::mouseClick(&button(*form_, arrows[i].button), Qt::LeftButton);
    }
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    const std::pair byMouse{X1, Y1};
    const QImage fieldByMouse = shownField(*form_);
    QCOMPARE(byMouse, std::pair(3, -2));
    QCOMPARE(label(*form_, "Label2").text(), QStringLiteral("3"));
    QCOMPARE(label(*form_, "Label4").text(), QStringLiteral("-2"));

    form_.reset();
    X1 = 0;
    Y1 = 0;
    form_ = newForm();
    focus("BitBtn1");
    for (const int i : walk) {
        QTest::keyClick(QApplication::focusWidget(), arrows[i].key);
    }
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    QCOMPARE(std::pair(X1, Y1), byMouse);
    QCOMPARE(label(*form_, "Label2").text(), QStringLiteral("3"));
    QCOMPARE(label(*form_, "Label4").text(), QStringLiteral("-2"));
    QCOMPARE(shownField(*form_), fieldByMouse);
}

void SteeringTest::arrowKeysSteerWhereverTheFocusIs()
{
    for (const char* focused : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"}) {
        focus(focused);
        for (const Arrow& arrow : arrows) {
            const std::pair before{X1, Y1};
            QTest::keyClick(QApplication::focusWidget(), arrow.key);
            QCOMPARE(std::pair(X1, Y1), std::pair(before.first + arrow.dx, before.second + arrow.dy));
            QCOMPARE(QApplication::focusWidget()->objectName(), QString(focused));
        }
    }
}

void SteeringTest::eachAutoRepeatedKeyPressIsOneStep()
{
    focus("BitBtn1");
    // A held key: one press, then presses marked as auto-repeated, then the release. QTest has no
    // public call for a repeated press; this is the one its own key clicks go through.
    QWidget* target = QApplication::focusWidget();
    QTest::simulateEvent(target, true, Qt::Key_Right, Qt::NoModifier, QString(), false);
    for (int i = 0; i < 24; ++i) {
        QTest::simulateEvent(target, true, Qt::Key_Right, Qt::NoModifier, QString(), true);
    }
    QTest::simulateEvent(target, false, Qt::Key_Right, Qt::NoModifier, QString(), false);
    QCOMPARE(X1, 25);
    QCOMPARE(label(*form_, "Label2").text(), QStringLiteral("25"));
}

void SteeringTest::spacePressesTheFocusedButton()
{
    focus("BitBtn5");
    QTest::keyClick(&button(*form_, "BitBtn5"), Qt::Key_Space);
    QCOMPARE(X1, 1);
    focus("BitBtn6");
    QTest::keyClick(&button(*form_, "BitBtn6"), Qt::Key_Space);
    QCOMPARE(X1, 1);
    QCOMPARE(shownField(*form_).pixelColor(1, 0), QColor(Qt::black));
    QCOMPARE(shownField(*form_).pixelColor(3, 0), QColor(Qt::red));
}

void SteeringTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
}

void SteeringTest::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    const auto enter = static_cast<Qt::Key>(key);
    focus("BitBtn3");
    QTest::keyClick(&button(*form_, "BitBtn3"), enter,
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(Y1, 1);
    focus("BitBtn6");
    QTest::keyClick(&button(*form_, "BitBtn6"), enter,
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(Y1, 1);
    QCOMPARE(shownField(*form_).pixelColor(0, 1), QColor(Qt::black));
}

void SteeringTest::readOutsGrowWithTheirText()
{
    X1 = INT_MIN + 1;
    Y1 = INT_MAX;
    QTest::mouseClick(&button(*form_, "BitBtn4"), Qt::LeftButton);
    QTest::mouseClick(&button(*form_, "BitBtn3"), Qt::LeftButton);
    for (const char* name : {"Label2", "Label4"}) {
        const QLabel& readOut = label(*form_, name);
        QCOMPARE(readOut.text(), QStringLiteral("-2147483648"));
        QCOMPARE(readOut.size(), readOut.sizeHint());
        QVERIFY(readOut.width() >= readOut.fontMetrics().horizontalAdvance(readOut.text()));
    }
}

void SteeringTest::aStepRepaintsOnlyAroundTheMark()
{
    X1 = 100;
    Y1 = 50;
    PaintRecorder recorder(fieldView(*form_));
    // The first command creates the surface, which shows all of it. (qWaitFor, not QTRY_*:
    // since Qt 6.7 those macros narrow a long to an int in our code.)
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
    QCOMPARE(recorder.painted.boundingRect(), QRect(0, 0, 200, 200));

    for (const Arrow& arrow : arrows) {
        recorder.painted = {};
        QTest::mouseClick(&button(*form_, arrow.button), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
        QCOMPARE(recorder.painted.boundingRect(), QRect(X1 - 3, Y1 - 3, 6, 6));
    }
}

void SteeringTest::controlsCarryAccessibleNamesAndKeyHints()
{
    const std::pair<const char*, QString> named[] = {
        {"BitBtn2", QStringLiteral("Вверх")},
        {"BitBtn3", QStringLiteral("Вниз")},
        {"BitBtn4", QStringLiteral("Влево")},
        {"BitBtn5", QStringLiteral("Вправо")},
    };
    const QString keys[]
        = {QStringLiteral("↑"), QStringLiteral("↓"), QStringLiteral("←"), QStringLiteral("→")};
    for (std::size_t i = 0; i < std::size(named); ++i) {
        QPushButton& arrow = button(*form_, named[i].first);
        QCOMPARE(QAccessible::queryAccessibleInterface(&arrow)->text(QAccessible::Name), named[i].second);
        QVERIFY2(arrow.toolTip().contains(keys[i]), qPrintable(arrow.toolTip()));
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(&fieldView(*form_))->text(QAccessible::Name),
             QStringLiteral("Поле"));

    QTest::mouseClick(&button(*form_, "BitBtn3"), Qt::LeftButton);
    QCOMPARE(QAccessible::queryAccessibleInterface(&label(*form_, "Label2"))->text(QAccessible::Name),
             QStringLiteral("0"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&label(*form_, "Label4"))->text(QAccessible::Name),
             QStringLiteral("1"));
}

QTEST_MAIN(SteeringTest)
#include "steering_test.moc"
