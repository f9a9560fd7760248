#pragma once

#include <QtMessageHandler>

// Qt ends a start-up that finds no display in qFatal, that is in abort() and a core dump, after
// several lines of platform-plugin diagnostics. While a guard lives, Qt's messages are held back;
// a fatal one becomes a single line on stderr that names the platform or display that was asked
// for, and exit status 1. When the guard ends, the held messages go out as usual.
class StartupGuard final {
public:
    // Takes the command line before QApplication removes its own options from it.
    StartupGuard(int argc, const char* const* argv);
    ~StartupGuard();

    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

private:
    QtMessageHandler previous_;
};
