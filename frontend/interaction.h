#pragma once

#include "exercise/field.h"
#include "exercise/rect.h"
#include "exercise/tick_count.h"
#include "frontend/commands.h"
#include "frontend/narration.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// What the window does about each press, key and pause, decided once for every edition. The
// window hands over every event that can change what it shows or says, and gets back one
// Reaction: it repaints, writes, says and times exactly what that asks for and decides nothing.
namespace frontend {

// What the window's one timer must do after an event.
enum class Timer {
    Keep, // as it is: armed or not
    Arm,  // fire once, callBackIn from now, in place of any earlier time
    Stop,
};

// What the window must now do, and nothing more.
struct Reaction {
    // The box of field pixels to repaint; empty when no pixel changed.
    exercise::Rect repaint;
    // After a step the read-outs show the new position.
    bool readOutsChanged = false;
    std::int32_t x{};
    std::int32_t y{};
    // What to tell the screen reader now; empty for nothing.
    std::string say;
    // Now tell the screen reader that the read-outs and the field's description (fieldDescription())
    // changed: after a set-up and the result, and once a burst of steps has paused, with its
    // position; never at each step, which would swamp it: a flood of steps would leave it reading
    // out events long after the steps ended, and dropping the last. The read-outs on screen follow
    // every step. The description is worked out only when asked for, so that a step costs nothing
    // more.
    bool tellScreenReader = false;
    Timer timer = Timer::Keep;
    std::chrono::milliseconds callBackIn{};
};

// The clock, given so that tests can set the time: when events happen, for the pause before a
// burst's position is said, and the millisecond tick that seeds a set-up. Plain functions: the
// page's core would pay some kilobytes for std::function.
struct Clock {
    Narration::Clock::time_point (*now)() = &Narration::Clock::now;
    std::uint64_t (*tick)() = &exercise::tickCount;
};

// The window's behaviour over the field: the commands, the held arrow keys and what is said. The
// field belongs to the window's image control, which shows it; this draws on it.
class Interaction final {
public:
    explicit Interaction(exercise::Field& field, Clock clock = {});

    // The step that an arrow key presses wherever the focus is, as the layout gives it.
    void bindKey(ArrowKey key, Command command);

    // The key that says where the object is now, as the layout names it ("F2"): the set-up's
    // announcement and the field's description name it.
    void bindWhereKey(const std::string& name) { narration_.nameWhereKey(name); }

    // A press of the button that runs the command.
    [[nodiscard]] Reaction press(Command command);
    // An arrow key went down, first or repeated by the keyboard: one press of its step each time.
    // While any arrow key is held its steps are one burst, however long the keyboard waits before
    // it repeats a key.
    [[nodiscard]] Reaction keyDown(ArrowKey key);
    [[nodiscard]] Reaction keyUp(ArrowKey key);
    // A key that comes up in another window never comes up here: none counts as held any more.
    [[nodiscard]] Reaction focusLost();
    // The key that asks where the object is now: said at once, whatever is held or waits.
    [[nodiscard]] Reaction where();
    // The timer that a Reaction armed fired.
    [[nodiscard]] Reaction timerFired();

    // What the field shows now, for its description.
    [[nodiscard]] std::string fieldDescription() const { return narration_.fieldDescription(); }
    // Where the object is now, as the key that asks it says, without saying it: the steering
    // controls' description, which a screen reader's "where am I" reads. Like the field's
    // description, it is news to the screen reader only when a Reaction says tellScreenReader.
    [[nodiscard]] std::string place() const { return narration_.place(); }

private:
    [[nodiscard]] Reaction run(Command command);
    // Tells the screen reader of the steps that it has not been told of, if any.
    void tellSteps(Reaction& reaction);
    void held(unsigned keys);
    // Sets the timer for the announcement that waits, if any.
    void timeAnnouncement(Reaction& reaction);

    exercise::Field& field_;
    Clock clock_;
    Narration narration_;
    std::array<std::optional<Command>, 4> keyCommands_{};
    // The arrow keys down, one bit for each.
    unsigned heldKeys_ = 0;
    // Steps since the screen reader was last told of the read-outs and the description.
    bool stepsUntold_ = false;
    // Whether the window's timer is armed, as the last Reactions left it.
    bool timerArmed_ = false;
};

} // namespace frontend
