// The native core's answer for the page's test: runs the commands named on the command line and
// writes, for each, the box it changed and the object's position, then the field's raster.
//
//     replay_commands RASTER_FILE COMMAND...
//
// COMMAND is set-up:TICK, up, down, left, right or result. Each prints one line:
// "left top right bottom x y". RASTER_FILE gets the 200 by 200 RGB raster, top row first, or
// nothing when no command drew.

#include "exercise/commands.h"
#include "exercise/position.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string_view>

using namespace exercise;

namespace {

std::optional<Rect> run(Field& field, std::string_view command)
{
    constexpr std::string_view setUpPrefix = "set-up:";
    if (command.starts_with(setUpPrefix)) {
        const std::string_view digits = command.substr(setUpPrefix.size());
        std::uint64_t tick = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), tick);
        if (error != std::errc{} || end != digits.data() + digits.size()) {
            return std::nullopt;
        }
        return setUp(field, tick).changed;
    }
    if (command == "up") {
        return step(field, Direction::Up).changed;
    }
    if (command == "down") {
        return step(field, Direction::Down).changed;
    }
    if (command == "left") {
        return step(field, Direction::Left).changed;
    }
    if (command == "right") {
        return step(field, Direction::Right).changed;
    }
    if (command == "result") {
        return result(field).changed;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: replay_commands RASTER_FILE COMMAND...\n";
        return 2;
    }
    Field field;
    for (int i = 2; i < argc; ++i) {
        const std::optional<Rect> changed = run(field, argv[i]);
        if (!changed) {
            std::cerr << "replay_commands: unknown command " << argv[i] << '\n';
            return 2;
        }
        std::cout << changed->left << ' ' << changed->top << ' ' << changed->right << ' ' << changed->bottom
                  << ' ' << X1 << ' ' << Y1 << '\n';
    }
    std::ofstream raster(argv[1], std::ios::binary);
    if (field.hasSurface()) {
        raster.write(reinterpret_cast<const char*>(field.bits()), Field::BytesPerLine * Field::Height);
    }
    return raster ? 0 : 1;
}
