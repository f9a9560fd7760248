// Prints what the editions tell a screen reader, for the tests that listen to a real one: they
// compare what it spoke with these texts rather than with copies of their own.
//
//     spoken_texts set-up|step|result X Y        the announcement after that command
//     spoken_texts describe [COMMAND X Y]...      the field's description after those commands
#include "frontend/field_summary.h"
#include "frontend/spoken.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int usage()
{
    std::fputs("usage: spoken_texts set-up|step|result X Y | describe [set-up|step|result X Y]...\n", stderr);
    return 2;
}

bool readPosition(const char* x, const char* y, std::int32_t& xOut, std::int32_t& yOut)
{
    char* end = nullptr;
    const long long xValue = std::strtoll(x, &end, 10);
    if (*end != '\0') {
        return false;
    }
    const long long yValue = std::strtoll(y, &end, 10);
    if (*end != '\0') {
        return false;
    }
    xOut = static_cast<std::int32_t>(xValue);
    yOut = static_cast<std::int32_t>(yValue);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        return usage();
    }
    const std::string_view what = argv[1];
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (what == "describe") {
        if ((argc - 2) % 3 != 0) {
            return usage();
        }
        frontend::FieldSummary summary;
        for (int i = 2; i < argc; i += 3) {
            if (!readPosition(argv[i + 1], argv[i + 2], x, y)) {
                return usage();
            }
            const std::string_view command = argv[i];
            if (command == "set-up") {
                summary.setUp(x, y);
            } else if (command == "step") {
                summary.stepped(x, y);
            } else if (command == "result") {
                summary.markedResult(x, y);
            } else {
                return usage();
            }
        }
        std::puts(summary.description().c_str());
        return 0;
    }
    if (argc != 4 || !readPosition(argv[2], argv[3], x, y)) {
        return usage();
    }
    if (what == "set-up") {
        std::puts(frontend::setUpAnnouncement(x, y).c_str());
    } else if (what == "step") {
        std::puts(frontend::stepAnnouncement(x, y).c_str());
    } else if (what == "result") {
        std::puts(frontend::resultAnnouncement(x, y).c_str());
    } else {
        return usage();
    }
    return 0;
}
