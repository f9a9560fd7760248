#include "exercise/commands.h"
#include "exercise/position.h"
#include "form_access.h"
#include "qt_printing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>

using exercise::X1;
using exercise::Y1;

namespace {

struct Command {
    const char* button;
    Qt::Key key; // Qt::Key_unknown: the button has no key
    std::optional<exercise::Direction> direction; // none: the result
};

const Command commands[] = {
    {"BitBtn2", Qt::Key_Up, exercise::Direction::Up},
    {"BitBtn3", Qt::Key_Down, exercise::Direction::Down},
    {"BitBtn4", Qt::Key_Left, exercise::Direction::Left},
    {"BitBtn5", Qt::Key_Right, exercise::Direction::Right},
    {"BitBtn6", Qt::Key_unknown, std::nullopt},
};

void postClick(QWidget& target)
{
    const QPointF centre = QRectF(target.rect()).center();
    const QPointF global = target.mapToGlobal(centre);
    QCoreApplication::postEvent(&target,
                                new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&target,
                                new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                Qt::NoButton, Qt::NoModifier));
}

void postKey(QWidget& target, Qt::Key key)
{
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

} // namespace

TEST(StressTest, TenThousandQueuedPressesAreHandledInOrder)
{
    X1 = 100;
    Y1 = 100;
    TForm1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    button(form, "BitBtn1").setFocus();

    // The same presses, run straight on an exercise of its own, give the field to expect: the
    // black result marks make it depend on the order.
    exercise::Field expected;
    std::int32_t x = 100;
    std::int32_t y = 100;

    std::mt19937 random{10'000};
    constexpr int batches = 4;
    constexpr int pressesPerBatch = 2'500;
    for (int batch = 0; batch < batches; ++batch) {
        for (int i = 0; i < pressesPerBatch; ++i) {
            const Command& command = commands[random() % std::size(commands)];
            if (command.key != Qt::Key_unknown && random() % 2 == 0) {
                postKey(*QApplication::focusWidget(), command.key);
            } else {
                postClick(button(form, command.button));
            }
            // The commands move the program-wide position. The window's stays put until the
            // posted presses are handled, so the expected run borrows it meanwhile.
            std::swap(x, X1);
            std::swap(y, Y1);
            if (command.direction) {
                exercise::step(expected, *command.direction);
            } else {
                exercise::result(expected);
            }
            std::swap(x, X1);
            std::swap(y, Y1);
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(std::pair(X1, Y1), std::pair(x, y));

        // Minimising and restoring between the batches loses nothing.
        form.showMinimized();
        QCoreApplication::processEvents();
        form.showNormal();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        button(form, "BitBtn1").setFocus();
        const QImage shown = shownField(form);
        const QImage wanted(expected.bits(), 200, 200, exercise::Field::BytesPerLine, QImage::Format_RGB888);
        ASSERT_PRED_FORMAT2(sameImage, shown, wanted);
    }
    ASSERT_EQ(label(form, "Label2").text(), QString::number(x));
    ASSERT_EQ(label(form, "Label4").text(), QString::number(y));
}
