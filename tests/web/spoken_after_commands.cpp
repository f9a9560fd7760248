// What every edition tells a screen reader, from frontend/, for the page's accessibility tests:
// runs the commands named on the command line and writes what the page must say and show.
//
//     spoken_after_commands COMMAND...
//
// COMMAND is set-up:TICK, up, down, left, right or result. The first line is "pause MS", the
// pause after which the steps' position is spoken; then "KIND<TAB>ANNOUNCEMENT<TAB>DESCRIPTION"
// for the start, of kind "start" with no announcement, and one line for each command, KIND being
// set-up, step or result. A step's announcement is the one due if its burst of steps ends there.

#include "exercise/position.h"
#include "frontend/field_summary.h"
#include "frontend/spoken.h"
#include "named_commands.h"

#include <iostream>
#include <optional>
#include <string>

using exercise::X1;
using exercise::Y1;
using webtest::CommandKind;

int main(int argc, char** argv)
{
    exercise::Field field;
    frontend::FieldSummary summary;
    std::cout << "pause " << frontend::stepAnnouncementPause.count() << '\n';
    std::cout << "start\t\t" << summary.description() << '\n';
    for (int i = 1; i < argc; ++i) {
        const std::optional<webtest::NamedCommand> command = webtest::runNamed(field, argv[i]);
        if (!command) {
            std::cerr << "spoken_after_commands: unknown command " << argv[i] << '\n';
            return 2;
        }
        std::string kind;
        std::string announcement;
        switch (command->kind) {
        case CommandKind::SetUp:
            summary.setUp(X1, Y1);
            kind = "set-up";
            announcement = frontend::setUpAnnouncement(X1, Y1);
            break;
        case CommandKind::Step:
            summary.stepped(X1, Y1);
            kind = "step";
            announcement = frontend::stepAnnouncement(X1, Y1);
            break;
        case CommandKind::Result:
            summary.markedResult(X1, Y1);
            kind = "result";
            announcement = frontend::resultAnnouncement(X1, Y1);
            break;
        }
        std::cout << kind << '\t' << announcement << '\t' << summary.description() << '\n';
    }
    return std::cout ? 0 : 1;
}
