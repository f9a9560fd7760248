// Replays a timeline of the window's events through the front end's own Interaction, as every
// edition hands them over, and prints what the window is told to do after each: the tests of the
// editions compare what they show and say with these lines rather than with copies of their own.
//
//     replay [--raster FILE] EVENT...
//
// EVENT is one of
//     setUp@TICK        a press of the set-up button, at that millisecond tick
//     setUp@X,Y         the same at a tick that places the object at X, Y (0 to 199): for the
//                       tests that learn where a set-up put it but not its tick
//     stepUp, stepDown, stepLeft, stepRight, result
//                       a press of that button, as the layout names its command
//     keyDown:KEY       an arrow key going down, first or repeated; KEY is Up, Down, Left or Right
//     keyUp:KEY         and coming up
//     focusLost         the window losing the focus
//     where             the key that asks where the object is now
//     wait:MS           time passing: the window's timer fires when it was asked to call back
// Events take no time of their own. The first line is the field before any event; then one line
// for each event but wait, and one named "timer" for each firing of the timer, in tab-separated
// columns:
//     EVENT  BOX  READ-OUTS  SAY  DESCRIPTION  TIMER
// BOX is "left top right bottom" of the field pixels to repaint, READ-OUTS "x y" when they change,
// SAY the text to speak now, DESCRIPTION the field's description when the screen reader is told
// of it (at the start, after a set-up, the result and a burst's pause), TIMER "arm MS" or
// "stop"; each is empty when the window has nothing to do about it. FILE gets the field's 200 by
// 200 RGB raster, top row first, after the last event, or nothing when none drew.

#include "exercise/field.h"
#include "exercise/placement.h"
#include "frontend/commands.h"
#include "frontend/interaction.h"
#include "unit1_layout.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using frontend::Reaction;
using TimePoint = frontend::Narration::Clock::time_point;

// The replay's clock, which only wait moves.
TimePoint now = TimePoint{} + std::chrono::hours{1};
std::uint64_t tick = 0;

template <typename Number>
std::optional<Number> numberIn(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The first tick whose set-up places the object at x, y: with the set-up's generator every place
// of the field has come up by tick 427,311.
std::optional<std::uint64_t> tickPlacingAt(std::int32_t x, std::int32_t y)
{
    using exercise::Field;
    if (x < 0 || x >= Field::Width || y < 0 || y >= Field::Height) {
        return std::nullopt;
    }
    for (std::uint64_t candidate = 0; candidate < (std::uint64_t{1} << 20); ++candidate) {
        const exercise::Place place = exercise::randomPlace(candidate, Field::Width, Field::Height);
        if (place.x == x && place.y == y) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The tick of "setUp@TICK" or "setUp@X,Y".
std::optional<std::uint64_t> setUpTick(std::string_view at)
{
    const auto comma = at.find(',');
    if (comma == std::string_view::npos) {
        return numberIn<std::uint64_t>(at);
    }
    const auto x = numberIn<std::int32_t>(at.substr(0, comma));
    const auto y = numberIn<std::int32_t>(at.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return tickPlacingAt(*x, *y);
}

// The window's one timer, as an edition keeps it.
class Timer final {
public:
    void follow(const Reaction& reaction)
    {
        if (reaction.timer == frontend::Timer::Arm) {
            firesAt_ = now + reaction.callBackIn;
        } else if (reaction.timer == frontend::Timer::Stop) {
            firesAt_.reset();
        }
    }

    // The time it fires at, if it does before until; it then is no longer armed.
    std::optional<TimePoint> takeFiringBefore(TimePoint until)
    {
        if (!firesAt_ || *firesAt_ > until) {
            return std::nullopt;
        }
        return std::exchange(firesAt_, std::nullopt);
    }

private:
    std::optional<TimePoint> firesAt_;
};

void print(std::string_view event, const Reaction& reaction, const frontend::Interaction& interaction)
{
    std::cout << event << '\t';
    if (!reaction.repaint.isEmpty()) {
        std::cout << reaction.repaint.left << ' ' << reaction.repaint.top << ' ' << reaction.repaint.right << ' '
                  << reaction.repaint.bottom;
    }
    std::cout << '\t';
    if (reaction.readOutsChanged) {
        std::cout << reaction.x << ' ' << reaction.y;
    }
    std::cout << '\t' << reaction.say << '\t';
    if (reaction.tellScreenReader) {
        std::cout << interaction.fieldDescription();
    }
    std::cout << '\t';
    if (reaction.timer == frontend::Timer::Arm) {
        std::cout << "arm " << reaction.callBackIn.count();
    } else if (reaction.timer == frontend::Timer::Stop) {
        std::cout << "stop";
    }
    std::cout << '\n';
}

// What the window is told after the event; nothing for an event this does not know.
std::optional<Reaction> react(frontend::Interaction& interaction, std::string_view event)
{
    constexpr std::string_view setUp = "setUp@";
    if (event.starts_with(setUp)) {
        const auto at = setUpTick(event.substr(setUp.size()));
        if (!at) {
            return std::nullopt;
        }
        tick = *at;
        return interaction.press(frontend::Command::SetUp);
    }
    if (const auto command = frontend::commandNamed(event); command && command != frontend::Command::SetUp) {
        return interaction.press(*command);
    }
    for (const std::string_view prefix : {"keyDown:", "keyUp:"}) {
        if (event.starts_with(prefix)) {
            const auto key = frontend::arrowKeyNamed(event.substr(prefix.size()));
            if (!key) {
                return std::nullopt;
            }
            return prefix == "keyDown:" ? interaction.keyDown(*key) : interaction.keyUp(*key);
        }
    }
    if (event == "focusLost") {
        return interaction.focusLost();
    }
    if (event == "where") {
        return interaction.where();
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    int first = 1;
    const char* rasterFile = nullptr;
    if (argc > 2 && std::string_view{argv[1]} == "--raster") {
        rasterFile = argv[2];
        first = 3;
    }
    exercise::Field field;
    frontend::Interaction interaction{field, {[] { return now; }, [] { return tick; }}};
    // The keys as the layout binds them, as every edition binds them.
    for (const layout::Control& control : layout::controls) {
        const auto key = frontend::arrowKeyNamed(control.arrowKey);
        const auto command = frontend::commandNamed(control.command);
        if (key && command) {
            interaction.bindKey(*key, *command);
        }
        if (*control.whereKey != '\0') {
            interaction.bindWhereKey(control.whereKey);
        }
    }
    Timer timer;
    Reaction start;
    start.tellScreenReader = true;
    print("start", start, interaction);
    for (int i = first; i < argc; ++i) {
        const std::string_view event = argv[i];
        constexpr std::string_view wait = "wait:";
        if (event.starts_with(wait)) {
            const auto ms = numberIn<std::int64_t>(event.substr(wait.size()));
            if (!ms || *ms < 0) {
                std::cerr << "replay: not a time to wait: " << event << '\n';
                return 2;
            }
            const TimePoint until = now + std::chrono::milliseconds{*ms};
            while (const auto firing = timer.takeFiringBefore(until)) {
                now = *firing;
                const Reaction reaction = interaction.timerFired();
                timer.follow(reaction);
                print("timer", reaction, interaction);
            }
            now = until;
            continue;
        }
        const auto reaction = react(interaction, event);
        if (!reaction) {
            std::cerr << "replay: unknown event " << event << '\n';
            return 2;
        }
        timer.follow(*reaction);
        print(event, *reaction, interaction);
    }
    if (rasterFile != nullptr) {
        std::ofstream raster(rasterFile, std::ios::binary);
        if (field.hasSurface()) {
            raster.write(reinterpret_cast<const char*>(field.bits()), exercise::Field::BytesPerLine * exercise::Field::Height);
        }
        if (!raster) {
            return 1;
        }
    }
    return std::cout ? 0 : 1;
}
