// The page's side of the core: the one field the page shows, the commands behind its six buttons,
// and a report of what the last command changed, which the page's script reads from the module's
// memory. Everything here is called from the page's script only.

#include "exercise/commands.h"

#include <emscripten/emscripten.h>

#include <cstdint>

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
    return reportChanged(exercise::setUp(field, tick).changed);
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
    return reportChanged(exercise::result(field).changed);
}

// Rows of 200 RGB triples, top row first. Every command draws, so after one it is never null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bits()
{
    return field.bits();
}

} // extern "C"
