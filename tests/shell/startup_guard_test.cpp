#include "qt_printing.h"
#include "startup_guard.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <vector>

namespace {

// What Qt's own handler would print for each message that reaches it.
std::vector<QString> printed;

void printLikeQt(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    printed.push_back(qFormatLogMessage(type, context, text));
}

struct HeldMessage {
    const char* row;
    const char* category; // none: the message names no category
    QString line;
};

void PrintTo(const HeldMessage& message, std::ostream* out)
{
    *out << message.row;
}

} // namespace

class StartupGuardTest : public testing::TestWithParam<HeldMessage> { };

TEST_P(StartupGuardTest, HeldMessagesGoOutAsQtWouldPrintThem)
{
    const HeldMessage& message = GetParam();

    printed.clear();
    const QtMessageHandler outer = qInstallMessageHandler(printLikeQt);
    {
        const char* argv[] = {"project1"};
        const StartupGuard guard(1, argv);
        QMessageLogger(nullptr, 0, nullptr, message.category).warning("held back");
        EXPECT_TRUE(printed.empty()) << testing::PrintToString(printed);
    }
    qInstallMessageHandler(outer);
    ASSERT_EQ(printed, std::vector<QString>{message.line});
}

INSTANTIATE_TEST_SUITE_P(Categories, StartupGuardTest,
                         testing::Values(HeldMessage{"NoCategory", nullptr, "held back"},
                                         HeldMessage{"DefaultCategory", "default", "held back"},
                                         HeldMessage{"NamedCategory", "qt.qpa.xcb", "qt.qpa.xcb: held back"}),
                         [](const testing::TestParamInfo<HeldMessage>& tested) { return tested.param.row; });
