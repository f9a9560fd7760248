#include "desktop_services.h"
#include "screen_colours.h"
#include "startup_guard.h"
#include "unit1.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <optional>

int main(int argc, char* argv[])
{
    // Before Qt looks for any desktop service: the answers that are not coming are not waited for.
    startWithoutSilentServices(std::chrono::milliseconds(800));
    // Guards only the platform's start, which happens in QApplication's constructor.
    std::optional<StartupGuard> startup{std::in_place, argc, argv};
    QApplication application(argc, argv);
    startup.reset();
    if (const std::optional<std::string> why = whyScreenCannotShowWindow()) {
        std::fprintf(stderr, "project1: cannot show its window: %s.\n", why->c_str());
        return 1;
    }
    // Lets the desktop match the window to its launcher and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PROJECT1_APP_ID));

    TForm1 form;
    Form1 = &form;
    form.show();
    const int status = QApplication::exec();
    Form1 = nullptr;
    return status;
}
