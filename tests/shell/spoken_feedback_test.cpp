#include "exercise/position.h"
#include "form_access.h"
#include "frontend/field_summary.h"
#include "frontend/spoken.h"
#include "qt_printing.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using exercise::X1;
using exercise::Y1;

namespace {

// What the window asks the screen reader to say, caught where Qt would hand it to the platform.
QStringList announced;
// The events that tell the screen reader of a change in the read-outs or the field.
int changesTold = 0;
// What the screen reader is told has the focus, and of whose description a change.
QObjectList focusTold;
QObjectList descriptionsTold;

void catchAnnouncements(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus) {
        focusTold << event->object();
    }
    if (event->type() == QAccessible::DescriptionChanged) {
        descriptionsTold << event->object();
    }
    switch (event->type()) {
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
        ++changesTold;
        break;
    default:
        break;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        announced << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
    }
#else
    QAccessibleInterface* shown = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && shown != nullptr
        && shown->role() == QAccessible::Notification) {
        announced << shown->text(QAccessible::Name);
    }
#endif
}

QString spoken(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// The window's words to a screen reader, as it asks for them: caught in-process, on X11 with the
// accessibility bus of support/screen_reader.py, since Qt's accessibility is never active on the
// offscreen platform. What Orca makes of them the screen-reader test hears.
class SpokenFeedbackTest : public testing::Test {
protected:
    static void SetUpTestSuite() { QAccessible::installUpdateHandler(catchAnnouncements); }

    void SetUp() override
    {
        X1 = 0;
        Y1 = 0;
        form_ = std::make_unique<TForm1>();
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        button(*form_, "BitBtn1").setFocus();
        // Qt's bridge is active once it has found the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }));
        announced.clear();
    }

    static void press(Qt::Key key, bool repeated)
    {
        QTest::simulateEvent(QApplication::focusWidget(), true, key, Qt::NoModifier, QString(), repeated);
    }

    static void release(Qt::Key key)
    {
        QTest::simulateEvent(QApplication::focusWidget(), false, key, Qt::NoModifier, QString(), false);
    }

    std::unique_ptr<TForm1> form_;
};

TEST_F(SpokenFeedbackTest, SetUpAndResultAreSaidAtOnce)
{
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    ASSERT_EQ(announced, QStringList{spoken(frontend::setUpAnnouncement(X1, Y1, "F2"))});
    QTest::mouseClick(&button(*form_, "BitBtn6"), Qt::LeftButton);
    ASSERT_EQ(announced.size(), 2);
    ASSERT_EQ(announced.last(), spoken(frontend::resultAnnouncement(X1, Y1)));
}

TEST_F(SpokenFeedbackTest, ABurstOfStepsIsSaidOnceItPauses)
{
    for (const char* name : {"BitBtn5", "BitBtn5", "BitBtn3", "BitBtn5"}) {
        QTest::mouseClick(&button(*form_, name), Qt::LeftButton);
    }
    ASSERT_TRUE(announced.isEmpty()) << testing::PrintToString(announced);
    ASSERT_TRUE(QTest::qWaitFor([] { return !announced.isEmpty(); }));
    ASSERT_EQ(announced, QStringList{spoken(frontend::stepAnnouncement(3, 1))});
    // Nothing more once the burst is said.
    QTest::qWait(int(frontend::stepAnnouncementPause.count()) * 2);
    ASSERT_EQ(announced.size(), 1);
}

TEST_F(SpokenFeedbackTest, AHeldArrowIsOneBurstUntilItComesUp)
{
    press(Qt::Key_Down, false);
    // The X server waits longer than the pause before it repeats a held key.
    QTest::qWait(int(frontend::stepAnnouncementPause.count()) * 2);
    for (int i = 0; i < 9; ++i) {
        press(Qt::Key_Down, true);
    }
    QTest::qWait(int(frontend::stepAnnouncementPause.count()) * 2);
    ASSERT_TRUE(announced.isEmpty()) << announced.join(" | ").toStdString();
    release(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([] { return !announced.isEmpty(); }));
    ASSERT_EQ(announced, QStringList{spoken(frontend::stepAnnouncement(0, 10))});
}

TEST_F(SpokenFeedbackTest, TheWhereKeySaysWhereTheObjectIsWhereverTheFocusIs)
{
    // The layout's key, as every edition maps it.
    ASSERT_EQ(fieldView(*form_).property("whereKey").toString(), "F2");
    press(Qt::Key_F2, false);
    release(Qt::Key_F2);
    ASSERT_EQ(announced, QStringList{spoken(frontend::nothingPlacedAnnouncement())});
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    button(*form_, "BitBtn6").setFocus();
    const std::int32_t startX = X1;
    const std::int32_t startY = Y1;
    for (int i = 0; i <= startX; ++i) {
        QTest::mouseClick(&button(*form_, "BitBtn4"), Qt::LeftButton);
    }
    announced.clear();
    press(Qt::Key_F2, false);
    // A held key says it once.
    press(Qt::Key_F2, true);
    release(Qt::Key_F2);
    ASSERT_EQ(announced, QStringList{spoken("Объект X -1, Y " + std::to_string(startY) + ", за краем поля.")});
    // The burst's position no longer waits: it was just said.
    QTest::qWait(int(frontend::stepAnnouncementPause.count()) * 2);
    ASSERT_EQ(announced.size(), 1) << announced.join(" | ").toStdString();
}

TEST_F(SpokenFeedbackTest, AFloodOfStepsTellsTheScreenReaderOnceItPauses)
{
    // Keys faster than any keyboard repeats them, as a stuck key or a key-repeat tool sends them.
    changesTold = 0;
    for (int i = 0; i < 500; ++i) {
        press(Qt::Key_Right, i > 0);
    }
    release(Qt::Key_Right);
    EXPECT_EQ(label(*form_, "Label2").text(), "500") << "the read-outs on screen follow every step";
    EXPECT_EQ(changesTold, 0) << "the screen reader is told of each step";
    ASSERT_TRUE(QTest::qWaitFor([] { return !announced.isEmpty(); }));
    ASSERT_EQ(announced, QStringList{spoken(frontend::stepAnnouncement(500, 0))});
    // Each read-out, which the first step takes from the layout's text to a number, its text and
    // its name, and the field's description: once each.
    EXPECT_EQ(changesTold, 5);
    // A set-up and the result are told at once.
    changesTold = 0;
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    EXPECT_GE(changesTold, 1);
}

// A screen reader's "where am I" reads the focused button's description: every button gives the
// place, and its hint, as the screen reader was last told of it, not at each step.
TEST_F(SpokenFeedbackTest, TheButtonsDescribeThePlaceOnceTheStepsPause)
{
    const auto described = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(&button(*form_, name))->text(QAccessible::Description);
    };
    EXPECT_EQ(described("BitBtn1"), spoken(frontend::nothingPlacedAnnouncement()));
    QTest::mouseClick(&button(*form_, "BitBtn1"), Qt::LeftButton);
    frontend::FieldSummary summary;
    summary.setUp(X1, Y1);
    const QString setUp = spoken(summary.place());
    EXPECT_EQ(described("BitBtn1"), setUp);
    EXPECT_EQ(described("BitBtn3"), setUp + " Вниз (клавиша ↓).");
    // A held key steps, and the screen reader is not told until it comes up.
    announced.clear();
    focusTold.clear();
    descriptionsTold.clear();
    press(Qt::Key_Down, false);
    for (int i = 0; i < 9; ++i) {
        press(Qt::Key_Down, true);
    }
    QTest::qWait(int(frontend::stepAnnouncementPause.count()) * 2);
    ASSERT_EQ(label(*form_, "Label4").text().toInt(), Y1) << "the read-outs follow the steps";
    EXPECT_EQ(described("BitBtn1"), setUp);
    EXPECT_TRUE(focusTold.isEmpty());
    release(Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([] { return !announced.isEmpty(); }));
    summary.stepped(X1, Y1);
    for (const char* name : {"BitBtn1", "BitBtn6"}) {
        EXPECT_EQ(described(name), spoken(summary.place())) << name;
    }
    // A screen reader that keeps what it read (Orca 48) reads the focused button anew once told
    // that the focus is there; a told change of the description it would speak.
    EXPECT_EQ(focusTold, QObjectList{&button(*form_, "BitBtn1")});
    EXPECT_FALSE(descriptionsTold.contains(&button(*form_, "BitBtn1")));
    // The where key leaves the place as it was: nothing to tell.
    focusTold.clear();
    QTest::keyClick(&button(*form_, "BitBtn1"), Qt::Key_F2);
    EXPECT_TRUE(focusTold.isEmpty());
}
