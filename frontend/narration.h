#pragma once

#include "frontend/commands.h"
#include "frontend/field_summary.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace frontend {

// What a screen reader is told after each command, and when: the field's description follows every
// command; a set-up and the result are announced at once; a burst of steps, such as a held arrow
// key, is announced once, with the position where the steps pause. The edition only keeps a timer
// for the time that due() names and speaks what it is given.
class Narration final {
public:
    using Clock = std::chrono::steady_clock;

    // The text to announce now: after a set-up or the result. After a step it is empty, and the
    // step's announcement waits for the steps to pause.
    [[nodiscard]] std::string commandRan(Command command, std::int32_t x, std::int32_t y,
                                         Clock::time_point now);

    // While an arrow key is held its steps are one burst, however long the keyboard waits before
    // it repeats the key; the pause counts from its release.
    void arrowHeld(bool held, Clock::time_point now);

    // The key that says where the object is, as the layout names it, for the words to name.
    void nameWhereKey(const std::string& name);

    // Where the object is now, against the field and the target, to say at once; a burst's
    // position that waited is then said.
    [[nodiscard]] std::string where();
    // What where() says, without saying it: for a screen reader's own "where am I", which reads
    // the controls' description.
    [[nodiscard]] std::string place() const;

    // When the waiting announcement falls due; nothing while none waits or while a key is held.
    [[nodiscard]] std::optional<Clock::time_point> due() const;

    // The waiting announcement once it is due, which then no longer waits; empty before.
    [[nodiscard]] std::string takeDue(Clock::time_point now);

    // What the field shows now.
    [[nodiscard]] std::string fieldDescription() const { return summary_.description(); }

private:
    FieldSummary summary_;
    bool stepUnsaid_ = false;
    bool arrowHeld_ = false;
    Clock::time_point lastStep_{};
    std::int32_t x_{};
    std::int32_t y_{};
    std::string whereKey_;
};

} // namespace frontend
