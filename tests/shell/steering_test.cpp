#include "exercise/position.h"
#include "form_access.h"
#include "qt_printing.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QTest>

#include <gtest/gtest.h>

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

std::unique_ptr<TForm1> newForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
    }
    return form;
}

} // namespace

class SteeringTest : public testing::Test {
protected:
    void SetUp() override
    {
        X1 = 0;
        Y1 = 0;
        form_ = newForm();
    }

    void focus(const char* name)
    {
        button(*form_, name).setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &button(*form_, name));
    }

    std::unique_ptr<TForm1> form_;
};

TEST_F(SteeringTest, MouseAndArrowKeysSteerAlike)
{
    const std::vector<int> walk{3, 3, 3, 1, 1, 2, 0, 0, 0, 0, 3};
    for (const int i : walk) {
        QTest::mouseClick(&button(*form_, arrows[i].button), Qt::LeftButton);
    }
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    const std::pair byMouse{X1, Y1};
    const QImage fieldByMouse = shownField(*form_);
    ASSERT_EQ(byMouse, std::pair(3, -2));
    ASSERT_EQ(label(*form_, "Label2").text(), QStringLiteral("3"));
    ASSERT_EQ(label(*form_, "Label4").text(), QStringLiteral("-2"));

    form_.reset();
    X1 = 0;
    Y1 = 0;
    form_ = newForm();
    ASSERT_NO_FATAL_FAILURE(focus("BitBtn1"));
    for (const int i : walk) {
        QTest::keyClick(QApplication::focusWidget(), arrows[i].key);
    }
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    ASSERT_EQ(std::pair(X1, Y1), byMouse);
    ASSERT_EQ(label(*form_, "Label2").text(), QStringLiteral("3"));
    ASSERT_EQ(label(*form_, "Label4").text(), QStringLiteral("-2"));
    ASSERT_PRED_FORMAT2(sameImage, shownField(*form_), fieldByMouse);
}

TEST_F(SteeringTest, ArrowKeysSteerWhereverTheFocusIs)
{
    for (const char* focused : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"}) {
        ASSERT_NO_FATAL_FAILURE(focus(focused));
        for (const Arrow& arrow : arrows) {
            const std::pair before{X1, Y1};
            QTest::keyClick(QApplication::focusWidget(), arrow.key);
            ASSERT_EQ(std::pair(X1, Y1), std::pair(before.first + arrow.dx, before.second + arrow.dy));
            ASSERT_EQ(QApplication::focusWidget()->objectName(), QString(focused));
        }
    }
}

TEST_F(SteeringTest, EachAutoRepeatedKeyPressIsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(focus("BitBtn1"));
    // A held key: one press, then presses marked as auto-repeated, then the release. QTest has no
    // public call for a repeated press; this is the one its own key clicks go through.
    QWidget* target = QApplication::focusWidget();
    QTest::simulateEvent(target, true, Qt::Key_Right, Qt::NoModifier, QString(), false);
    for (int i = 0; i < 24; ++i) {
        QTest::simulateEvent(target, true, Qt::Key_Right, Qt::NoModifier, QString(), true);
    }
    QTest::simulateEvent(target, false, Qt::Key_Right, Qt::NoModifier, QString(), false);
    ASSERT_EQ(X1, 25);
    ASSERT_EQ(label(*form_, "Label2").text(), QStringLiteral("25"));
}

// A key that presses the focused button, and the arrow button it presses before the result's:
// one step from the origin, to where the arrow points.
struct PressingKey {
    const char* row;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* arrow;
    QPoint step;
};

void PrintTo(const PressingKey& pressing, std::ostream* out)
{
    *out << pressing.row;
}

class PressingKeys : public SteeringTest, public testing::WithParamInterface<PressingKey> { };

TEST_P(PressingKeys, SpaceAndEnterPressTheFocusedButton)
{
    const PressingKey& pressing = GetParam();
    ASSERT_NO_FATAL_FAILURE(focus(pressing.arrow));
    QTest::keyClick(&button(*form_, pressing.arrow), pressing.key, pressing.modifiers);
    ASSERT_EQ(QPoint(X1, Y1), pressing.step);
    ASSERT_NO_FATAL_FAILURE(focus("BitBtn6"));
    QTest::keyClick(&button(*form_, "BitBtn6"), pressing.key, pressing.modifiers);
    ASSERT_EQ(QPoint(X1, Y1), pressing.step);
    // The result's black mark where the object stands, the step's red one still showing beyond it.
    ASSERT_EQ(shownField(*form_).pixelColor(pressing.step), QColor(Qt::black));
    ASSERT_EQ(shownField(*form_).pixelColor(pressing.step * 3), QColor(Qt::red));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PressingKeys,
    testing::Values(PressingKey{"Space", Qt::Key_Space, Qt::NoModifier, "BitBtn5", {1, 0}},
                    PressingKey{"Return", Qt::Key_Return, Qt::NoModifier, "BitBtn3", {0, 1}},
                    PressingKey{"EnterOnTheKeypad", Qt::Key_Enter, Qt::KeypadModifier, "BitBtn3", {0, 1}}),
    [](const testing::TestParamInfo<PressingKey>& tested) { return tested.param.row; });

TEST_F(SteeringTest, ReadOutsGrowWithTheirText)
{
    X1 = INT_MIN + 1;
    Y1 = INT_MAX;
    QTest::mouseClick(&button(*form_, "BitBtn4"), Qt::LeftButton);
    QTest::mouseClick(&button(*form_, "BitBtn3"), Qt::LeftButton);
    for (const char* name : {"Label2", "Label4"}) {
        const QLabel& readOut = label(*form_, name);
        ASSERT_EQ(readOut.text(), QStringLiteral("-2147483648"));
        ASSERT_EQ(readOut.size(), readOut.sizeHint());
        ASSERT_GE(readOut.width(), readOut.fontMetrics().horizontalAdvance(readOut.text()));
    }
}

TEST_F(SteeringTest, AStepRepaintsOnlyAroundTheMark)
{
    X1 = 100;
    Y1 = 50;
    PaintRecorder recorder(fieldView(*form_));
    // The first command creates the surface, which shows all of it.
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
    ASSERT_EQ(recorder.painted.boundingRect(), QRect(0, 0, 200, 200));

    for (const Arrow& arrow : arrows) {
        recorder.painted = {};
        QTest::mouseClick(&button(*form_, arrow.button), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.isEmpty(); }));
        ASSERT_EQ(recorder.painted.boundingRect(), QRect(X1 - 3, Y1 - 3, 6, 6));
    }
}

TEST_F(SteeringTest, ControlsHaveAccessibleNamesAndToolTips)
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
        ASSERT_EQ(QAccessible::queryAccessibleInterface(&arrow)->text(QAccessible::Name), named[i].second);
        ASSERT_TRUE(arrow.toolTip().contains(keys[i])) << arrow.toolTip().toStdString();
    }
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&fieldView(*form_))->text(QAccessible::Name),
              QStringLiteral("Поле"));

    QTest::mouseClick(&button(*form_, "BitBtn3"), Qt::LeftButton);
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&label(*form_, "Label2"))->text(QAccessible::Name),
              QStringLiteral("0"));
    ASSERT_EQ(QAccessible::queryAccessibleInterface(&label(*form_, "Label4"))->text(QAccessible::Name),
              QStringLiteral("1"));
}
