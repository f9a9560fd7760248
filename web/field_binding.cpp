// The page's side of the core: the one field the page shows, the commands behind its six buttons,
// and a report of what the last command changed, which the page's script reads from the module's
// memory; and, for a screen reader, what the field shows and what to say after each command, in the
// words every edition uses. Everything here is called from the page's script only.

#include "exercise/commands.h"
#include "exercise/position.h"
#include "frontend/field_summary.h"
#include "frontend/spoken.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <utility>

namespace {

// Laid out as six 32-bit integers, in this order, for the script to read.
struct Report {
    std::int32_t left{};
    std::int32_t top{};
    std::int32_t right{};
    std::int32_t bottom{};
    // The object's position after a step; the read-outs show it.
    std::int32_t x{};
    std::int32_t y{};
};

// The module owns the field and its surface; the page's canvas is only given copies of it.
exercise::Field field;
Report report;
frontend::FieldSummary summary;

const Report* reportChanged(const exercise::Rect& changed)
{
    // A changed box lies within the field, whose edges fit in 32 bits.
    report.left = static_cast<std::int32_t>(changed.left);
    report.top = static_cast<std::int32_t>(changed.top);
    report.right = static_cast<std::int32_t>(changed.right);
    report.bottom = static_cast<std::int32_t>(changed.bottom);
    return &report;
}

const Report* reportStepped(const exercise::Stepped& stepped)
{
    summary.stepped(stepped.x, stepped.y);
    report.x = stepped.x;
    report.y = stepped.y;
    return reportChanged(stepped.changed);
}

} // namespace

extern "C" {

// The tick comes in two 32-bit halves: a script's numbers cannot carry 64 bits whole.
EMSCRIPTEN_KEEPALIVE const Report* setUp(std::uint32_t tickHigh, std::uint32_t tickLow)
{
    const std::uint64_t tick = (std::uint64_t{tickHigh} << 32) | tickLow;
    const exercise::Drawn drawn = exercise::setUp(field, tick);
    summary.setUp(exercise::X1, exercise::Y1);
    return reportChanged(drawn.changed);
}

EMSCRIPTEN_KEEPALIVE const Report* stepUp()
{
    return reportStepped(exercise::step(field, exercise::Direction::Up));
}

EMSCRIPTEN_KEEPALIVE const Report* stepDown()
{
    return reportStepped(exercise::step(field, exercise::Direction::Down));
}

EMSCRIPTEN_KEEPALIVE const Report* stepLeft()
{
    return reportStepped(exercise::step(field, exercise::Direction::Left));
}

EMSCRIPTEN_KEEPALIVE const Report* stepRight()
{
    return reportStepped(exercise::step(field, exercise::Direction::Right));
}

EMSCRIPTEN_KEEPALIVE const Report* result()
{
    const exercise::Drawn drawn = exercise::result(field);
    summary.markedResult(exercise::X1, exercise::Y1);
    return reportChanged(drawn.changed);
}

// Rows of 200 RGB triples, top row first. Every command draws, so after one it is never null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bits()
{
    return field.bits();
}

} // extern "C"

// The texts for a screen reader, as NUL-terminated UTF-8 that stays valid until the next call of any
// of them: the script copies it into the page at once.
namespace {

std::string spoken;

const char* keep(std::string text)
{
    spoken = std::move(text);
    return spoken.c_str();
}

} // namespace

extern "C" {

// What the field shows, for the canvas's description; it changes with every command.
EMSCRIPTEN_KEEPALIVE const char* fieldDescription()
{
    return keep(summary.description());
}

// What to say after each kind of command, at the object's position now.
EMSCRIPTEN_KEEPALIVE const char* setUpAnnouncement()
{
    return keep(frontend::setUpAnnouncement(exercise::X1, exercise::Y1));
}

EMSCRIPTEN_KEEPALIVE const char* stepAnnouncement()
{
    return keep(frontend::stepAnnouncement(exercise::X1, exercise::Y1));
}

EMSCRIPTEN_KEEPALIVE const char* resultAnnouncement()
{
    return keep(frontend::resultAnnouncement(exercise::X1, exercise::Y1));
}

// In milliseconds, as the page's timers count.
EMSCRIPTEN_KEEPALIVE int stepAnnouncementPause()
{
    return static_cast<int>(frontend::stepAnnouncementPause.count());
}

} // extern "C"
