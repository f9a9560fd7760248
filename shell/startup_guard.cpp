#include "startup_guard.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    // Empty for a message that came without a category, which Qt prints without a prefix.
    std::optional<std::string> category;
    QString text;
};

// What the command line asked Qt for. An option given an empty value asked for that too: Qt
// takes `-platform ""` as the name of a platform, and finds none by it.
struct Requested {
    std::optional<std::string> platform;
    std::optional<std::string> display;
};

// A message handler is a plain function, so what it holds has to be program-wide.
std::vector<HeldMessage> heldMessages;
Requested requested;

Requested readCommandLine(int argc, const char* const* argv)
{
    Requested found;
    for (int i = 1; i + 1 < argc; ++i) {
        const char* option = argv[i];
        // Qt takes its options with one dash or two.
        if (std::strncmp(option, "--", 2) == 0) {
            ++option;
        }
        if (std::strcmp(option, "-platform") == 0) {
            found.platform = argv[++i];
        } else if (std::strcmp(option, "-display") == 0) {
            found.display = argv[++i];
        }
    }
    return found;
}

// The line of Qt's fatal message that lists the platform plugins it has, where the platform asked
// for is not among them: then the list tells the user what to ask for instead.
std::string availablePlatforms(const QString& fatal, const std::string& platform)
{
    const QString prefix = QStringLiteral("Available platform plugins are:");
    for (const QString& line : fatal.split(u'\n')) {
        if (!line.startsWith(prefix)) {
            continue;
        }
        // A platform may be followed by its options: "xcb:display=:1".
        const QString name = QString::fromStdString(platform).section(u':', 0, 0);
        QStringList names = line.mid(prefix.size()).split(u',');
        for (QString& listed : names) {
            listed = listed.trimmed();
            if (listed.endsWith(u'.')) {
                listed.chop(1);
            }
        }
        // Joined as QStrings: GCC 12 at -O3 takes " " + std::string for an overlapping copy.
        return names.contains(name) ? std::string() : (u' ' + line.trimmed()).toStdString();
    }
    return {};
}

std::string whatFailed(const QString& fatal)
{
    const std::string display = qEnvironmentVariable("DISPLAY").toStdString();
    const std::string wayland = qEnvironmentVariable("WAYLAND_DISPLAY").toStdString();
    // The command line overrides the environment, as it does for Qt; an empty QT_QPA_PLATFORM
    // is no choice, and Qt takes its default platform.
    std::string platform;
    std::string where;
    if (requested.platform) {
        platform = *requested.platform;
        where = "the platform \"" + platform + "\" given with -platform";
    } else if (platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString(); !platform.empty()) {
        where = "the platform \"" + platform + "\" chosen with QT_QPA_PLATFORM";
    }
    const std::string onDisplay
        = requested.display ? "the display \"" + *requested.display + "\" given with -display" : "";
    if (where.empty() && onDisplay.empty()) {
        if (display.empty() && wayland.empty()) {
            return "neither DISPLAY nor WAYLAND_DISPLAY is set";
        }
        return "none could be opened with DISPLAY=\"" + display + "\" WAYLAND_DISPLAY=\"" + wayland + "\"";
    }
    if (where.empty()) {
        return onDisplay + " could not be opened.";
    }
    return where + " could not be opened" + (onDisplay.empty() ? "" : " on " + onDisplay) + "."
        + availablePlatforms(fatal, platform);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back(
            {type, context.category ? std::optional<std::string>(context.category) : std::nullopt, text});
        return;
    }
    std::fprintf(stderr, "project1: a graphical display is needed to run, and %s\n",
                 whatFailed(text).c_str());
    std::fflush(stderr);
    // Qt is half-initialised here; leave without running its destructors.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

StartupGuard::StartupGuard(int argc, const char* const* argv)
    : previous_(qInstallMessageHandler(holdMessage))
{
    requested = readCommandLine(argc, argv);
}

StartupGuard::~StartupGuard()
{
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category ? message.category->c_str() : nullptr);
        if (previous_) {
            previous_(message.type, context, message.text);
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
    heldMessages.clear();
}
