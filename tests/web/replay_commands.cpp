// The native core's answer for the page's test: runs the commands named on the command line and
// writes, for each, the box it changed and the object's position, then the field's raster.
//
//     replay_commands RASTER_FILE COMMAND...
//
// COMMAND is set-up:TICK, up, down, left, right or result. Each prints one line:
// "left top right bottom x y". RASTER_FILE gets the 200 by 200 RGB raster, top row first, or
// nothing when no command drew.

#include "exercise/position.h"
#include "named_commands.h"

#include <fstream>
#include <iostream>
#include <optional>

using namespace exercise;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: replay_commands RASTER_FILE COMMAND...\n";
        return 2;
    }
    Field field;
    for (int i = 2; i < argc; ++i) {
        const std::optional<webtest::NamedCommand> command = webtest::runNamed(field, argv[i]);
        if (!command) {
            std::cerr << "replay_commands: unknown command " << argv[i] << '\n';
            return 2;
        }
        const Rect& changed = command->changed;
        std::cout << changed.left << ' ' << changed.top << ' ' << changed.right << ' ' << changed.bottom
                  << ' ' << X1 << ' ' << Y1 << '\n';
    }
    std::ofstream raster(argv[1], std::ios::binary);
    if (field.hasSurface()) {
        raster.write(reinterpret_cast<const char*>(field.bits()), Field::BytesPerLine * Field::Height);
    }
    return raster ? 0 : 1;
}
