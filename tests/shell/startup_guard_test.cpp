#include "startup_guard.h"

#include <QTest>

#include <vector>

namespace {

// What Qt's own handler would print for each message that reaches it.
std::vector<QString> printed;

void printLikeQt(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    printed.push_back(qFormatLogMessage(type, context, text));
}

} // namespace

class StartupGuardTest : public QObject {
    Q_OBJECT

private slots:
    void heldMessagesGoOutAsQtWouldPrintThem_data();
    void heldMessagesGoOutAsQtWouldPrintThem();
};

void StartupGuardTest::heldMessagesGoOutAsQtWouldPrintThem_data()
{
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<bool>("hasCategory");
    QTest::addColumn<QString>("line");

    QTest::newRow("no category") << QByteArray() << false << "held back";
    QTest::newRow("default category") << QByteArray("default") << true << "held back";
    QTest::newRow("named category") << QByteArray("qt.qpa.xcb") << true << "qt.qpa.xcb: held back";
}

void StartupGuardTest::heldMessagesGoOutAsQtWouldPrintThem()
{
    QFETCH(QByteArray, category);
    QFETCH(bool, hasCategory);
    QFETCH(QString, line);

    printed.clear();
    const QtMessageHandler outer = qInstallMessageHandler(printLikeQt);
    {
        const char* argv[] = {"project1"};
        const StartupGuard guard(1, argv);
        QMessageLogger(nullptr, 0, nullptr, hasCategory ? category.constData() : nullptr)
            .warning("held back");
        QVERIFY(printed.empty());
    }
    qInstallMessageHandler(outer);
    QCOMPARE(printed, std::vector<QString>{line});
}

QTEST_APPLESS_MAIN(StartupGuardTest)
#include "startup_guard_test.moc"
