// The page's side of the core: the one field the page shows, the commands behind its buttons, and
// a report of what the last command changed, which the page's script reads from the module's
// memory; and, for a screen reader, what the field shows and what to say and when, in the words
// and at the times that every edition uses. Everything here is called from the page's script only.

#include "frontend/commands.h"
#include "frontend/narration.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using frontend::Narration;

// Laid out as seven 32-bit integers, in this order, for the script to read.
struct Report {
    std::int32_t left{};
    std::int32_t top{};
    std::int32_t right{};
    std::int32_t bottom{};
    // The object's position, which the read-outs show when readOutsChanged is 1.
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t readOutsChanged{};
};

// The module owns the field and its surface; the page's canvas is only given copies of it.
exercise::Field field;
Report report;
Narration narration;
// What the last command has to say at once; empty after a step.
std::string sayNow;
// The text last handed to the script, kept until the next call that hands one over.
std::string handedOver;

const char* handOver(std::string text)
{
    handedOver = std::move(text);
    return handedOver.c_str();
}

} // namespace

extern "C" {

// The layout's name of command number n, in the front end's order, or null past the last: the
// script learns the numbers that run() takes from it.
EMSCRIPTEN_KEEPALIVE const char* commandName(int n)
{
    if (n < 0 || n > static_cast<int>(frontend::Command::Result)) {
        return nullptr;
    }
    return frontend::nameOf(static_cast<frontend::Command>(n)).data();
}

// Runs command number n. The tick comes in two 32-bit halves: a script's numbers cannot carry
// 64 bits whole.
EMSCRIPTEN_KEEPALIVE const Report* run(int n, std::uint32_t tickHigh, std::uint32_t tickLow)
{
    if (n < 0 || n > static_cast<int>(frontend::Command::Result)) {
        return nullptr;
    }
    const auto command = static_cast<frontend::Command>(n);
    const std::uint64_t tick = (std::uint64_t{tickHigh} << 32) | tickLow;
    const frontend::Shown shown = frontend::run(field, command, tick);
    sayNow = narration.commandRan(command, shown.x, shown.y, Narration::Clock::now());
    // A changed box lies within the field, whose edges fit in 32 bits.
    report = {static_cast<std::int32_t>(shown.changed.left),
              static_cast<std::int32_t>(shown.changed.top),
              static_cast<std::int32_t>(shown.changed.right),
              static_cast<std::int32_t>(shown.changed.bottom),
              shown.x,
              shown.y,
              shown.readOutsChanged ? 1 : 0};
    return &report;
}

// Rows of 200 RGB triples, top row first. Every command draws, so after one it is never null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bits()
{
    return field.bits();
}

// The texts for a screen reader come as NUL-terminated UTF-8 that stays valid until the next call
// of any of them: the script copies it into the page at once.

// What the field shows, for the canvas's description; it changes with every command.
EMSCRIPTEN_KEEPALIVE const char* fieldDescription()
{
    return handOver(narration.fieldDescription());
}

// What the last command says at once; empty after a step, which waits for the steps to pause.
EMSCRIPTEN_KEEPALIVE const char* announcementNow()
{
    return handOver(std::exchange(sayNow, {}));
}

EMSCRIPTEN_KEEPALIVE void arrowHeld(int held)
{
    narration.arrowHeld(held != 0, Narration::Clock::now());
}

// The announcement that waits for the steps to pause, once it is due; empty before.
EMSCRIPTEN_KEEPALIVE const char* dueAnnouncement()
{
    return handOver(narration.takeDue(Narration::Clock::now()));
}

// In how many milliseconds to ask for it again; -1 while none waits or a key is held.
EMSCRIPTEN_KEEPALIVE int millisecondsToDue()
{
    const auto due = narration.due();
    if (!due) {
        return -1;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Narration::Clock::now()).count();
    return wait > 0 ? static_cast<int>(wait) : 0;
}

} // extern "C"
