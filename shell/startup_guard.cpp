#include "startup_guard.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// A message handler is a plain function, so what it holds has to be program-wide.
std::vector<HeldMessage> heldMessages;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category ? context.category : "", text});
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    std::string where;
    if (!platform.isEmpty()) {
        where = "the one chosen with QT_QPA_PLATFORM=\"" + platform.toStdString() + "\" could not be opened";
    } else if (display.isEmpty() && wayland.isEmpty()) {
        where = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    } else {
        where = "none could be opened with DISPLAY=\"" + display.toStdString() + "\" WAYLAND_DISPLAY=\""
            + wayland.toStdString() + "\"";
    }
    std::fprintf(stderr, "project1: a graphical display is needed to run, and %s\n", where.c_str());
    std::fflush(stderr);
    // Qt is half-initialised here; leave without running its destructors.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

StartupGuard::StartupGuard()
    : previous_(qInstallMessageHandler(holdMessage))
{
}

StartupGuard::~StartupGuard()
{
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (previous_) {
            previous_(message.type, context, message.text);
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
    heldMessages.clear();
}
