// The page's side of the core: the one field the page shows and the front end's interaction over
// it. The page's script makes one call here for each event, a press, an arrow key, the focus lost
// or its timer, and reads one report of what to do from the module's memory. Everything here is
// called from the page's script only.

#include "frontend/commands.h"
#include "frontend/interaction.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

// Laid out as ten 32-bit integers, in this order, for the script to read.
struct Report {
    // The box of field pixels to put on the canvas; empty for none.
    std::int32_t left{};
    std::int32_t top{};
    std::int32_t right{};
    std::int32_t bottom{};
    // The object's position, which the read-outs show when readOutsChanged is 1.
    std::int32_t readOutsChanged{};
    std::int32_t x{};
    std::int32_t y{};
    // -1: leave the timer as it is; -2: stop it; otherwise call back in that many milliseconds.
    std::int32_t timer{};
    // NUL-terminated UTF-8, or null for nothing: the text to say now, and the field's description,
    // given after a set-up, the result and a burst's pause. They stay valid until the next call.
    const char* say{};
    const char* description{};
};

// The module owns the field and its surface; the page's canvas is only given copies of it.
exercise::Field field;
// The page's millisecond clock, which seeds a set-up, as the script passes it in.
std::uint64_t pageTick = 0;
frontend::Interaction interaction(field, {.tick = [] { return pageTick; }});
Report report;
std::string said;
std::string described;
std::string placed;

const Report* reported(const frontend::Reaction& reaction)
{
    // A changed box lies within the field, whose edges fit in 32 bits.
    report.left = static_cast<std::int32_t>(reaction.repaint.left);
    report.top = static_cast<std::int32_t>(reaction.repaint.top);
    report.right = static_cast<std::int32_t>(reaction.repaint.right);
    report.bottom = static_cast<std::int32_t>(reaction.repaint.bottom);
    report.readOutsChanged = reaction.readOutsChanged ? 1 : 0;
    report.x = reaction.x;
    report.y = reaction.y;
    switch (reaction.timer) {
    case frontend::Timer::Keep:
        report.timer = -1;
        break;
    case frontend::Timer::Arm:
        report.timer = static_cast<std::int32_t>(reaction.callBackIn.count());
        break;
    case frontend::Timer::Stop:
        report.timer = -2;
        break;
    }
    said = reaction.say;
    report.say = said.empty() ? nullptr : said.c_str();
    // The description changes where a screen reader hears of it: a canvas's description is news
    // to it at every change, so it is set only when the screen reader is to be told.
    if (reaction.tellScreenReader) {
        described = interaction.fieldDescription();
        report.description = described.c_str();
    } else {
        report.description = nullptr;
    }
    return &report;
}

std::optional<frontend::Command> commandNumbered(int n)
{
    if (n < 0 || n > static_cast<int>(frontend::Command::Result)) {
        return std::nullopt;
    }
    return static_cast<frontend::Command>(n);
}

std::optional<frontend::ArrowKey> keyNumbered(int n)
{
    if (n < 0 || n > static_cast<int>(frontend::ArrowKey::Right)) {
        return std::nullopt;
    }
    return static_cast<frontend::ArrowKey>(n);
}

// The tick comes in two 32-bit halves: a script's numbers cannot carry 64 bits whole.
void tickIs(std::uint32_t tickHigh, std::uint32_t tickLow)
{
    pageTick = (std::uint64_t{tickHigh} << 32) | tickLow;
}

} // namespace

extern "C" {

// The layout's names of command number n and arrow key number n, in the front end's order, or
// null past the last: the script learns the numbers it passes here from them, once.
EMSCRIPTEN_KEEPALIVE const char* commandName(int n)
{
    const auto command = commandNumbered(n);
    return command ? frontend::nameOf(*command).data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE const char* arrowKeyName(int n)
{
    constexpr const char* names[] = {"Up", "Down", "Left", "Right"};
    const auto key = keyNumbered(n);
    return key ? names[static_cast<int>(*key)] : nullptr;
}

// The step that arrow key number key presses, as the layout gives it.
EMSCRIPTEN_KEEPALIVE void bindKey(int key, int command)
{
    const auto arrow = keyNumbered(key);
    const auto pressed = commandNumbered(command);
    if (arrow && pressed) {
        interaction.bindKey(*arrow, *pressed);
    }
}

// Room for the name of the function key that the layout gives the field for saying where the
// object is ("F2"), which the script writes there in ASCII before it binds the key: the page's
// runtime carries no code to hand a text to the core.
EMSCRIPTEN_KEEPALIVE char* whereKeyRoom()
{
    static char name[8]{};
    return name;
}

EMSCRIPTEN_KEEPALIVE void bindWhereKey(int length)
{
    if (length > 0 && length <= 8) {
        interaction.bindWhereKey(std::string(whereKeyRoom(), static_cast<std::size_t>(length)));
    }
}

EMSCRIPTEN_KEEPALIVE const Report* where()
{
    return reported(interaction.where());
}

EMSCRIPTEN_KEEPALIVE const Report* press(int command, std::uint32_t tickHigh, std::uint32_t tickLow)
{
    const auto pressed = commandNumbered(command);
    if (!pressed) {
        return nullptr;
    }
    tickIs(tickHigh, tickLow);
    return reported(interaction.press(*pressed));
}

EMSCRIPTEN_KEEPALIVE const Report* keyDown(int key, std::uint32_t tickHigh, std::uint32_t tickLow)
{
    const auto arrow = keyNumbered(key);
    if (!arrow) {
        return nullptr;
    }
    tickIs(tickHigh, tickLow);
    return reported(interaction.keyDown(*arrow));
}

EMSCRIPTEN_KEEPALIVE const Report* keyUp(int key)
{
    const auto arrow = keyNumbered(key);
    return arrow ? reported(interaction.keyUp(*arrow)) : nullptr;
}

EMSCRIPTEN_KEEPALIVE const Report* focusLost()
{
    return reported(interaction.focusLost());
}

EMSCRIPTEN_KEEPALIVE const Report* timerFired()
{
    return reported(interaction.timerFired());
}

// Rows of 200 RGB triples, top row first. Every command draws, so after one it is never null.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* bits()
{
    return field.bits();
}

// Where the object is now, as the key that asks it says, without saying it: the page names the
// steering controls with it, for a screen reader's "where am I", whenever the field's description
// changes.
EMSCRIPTEN_KEEPALIVE const char* place()
{
    placed = interaction.place();
    return placed.c_str();
}

// What the field shows before any command, for the canvas's description at start.
EMSCRIPTEN_KEEPALIVE const char* fieldDescription()
{
    described = interaction.fieldDescription();
    return described.c_str();
}

} // extern "C"
