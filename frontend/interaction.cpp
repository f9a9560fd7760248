#include "frontend/interaction.h"

#include <algorithm>

namespace frontend {

namespace {

unsigned bitOf(ArrowKey key)
{
    return 1U << static_cast<unsigned>(key);
}

} // namespace

Interaction::Interaction(exercise::Field& field, Clock clock)
    : field_(field)
    , clock_(clock)
{
}

void Interaction::bindKey(ArrowKey key, Command command)
{
    keyCommands_[static_cast<std::size_t>(key)] = command;
}

Reaction Interaction::press(Command command)
{
    Reaction reaction = run(command);
    timeAnnouncement(reaction);
    return reaction;
}

Reaction Interaction::keyDown(ArrowKey key)
{
    held(heldKeys_ | bitOf(key));
    Reaction reaction;
    if (const auto command = keyCommands_[static_cast<std::size_t>(key)]) {
        reaction = run(*command);
    }
    timeAnnouncement(reaction);
    return reaction;
}

Reaction Interaction::keyUp(ArrowKey key)
{
    held(heldKeys_ & ~bitOf(key));
    Reaction reaction;
    timeAnnouncement(reaction);
    return reaction;
}

Reaction Interaction::focusLost()
{
    held(0);
    Reaction reaction;
    timeAnnouncement(reaction);
    return reaction;
}

Reaction Interaction::where()
{
    Reaction reaction;
    reaction.say = narration_.where();
    // The burst's position is said now, not at its pause.
    tellSteps(reaction);
    timeAnnouncement(reaction);
    return reaction;
}

Reaction Interaction::timerFired()
{
    timerArmed_ = false;
    Reaction reaction;
    reaction.say = narration_.takeDue(clock_.now());
    if (!reaction.say.empty()) {
        tellSteps(reaction);
    }
    timeAnnouncement(reaction);
    return reaction;
}

Reaction Interaction::run(Command command)
{
    // Only a set-up reads the tick: a step need not ask the system for the time twice.
    const Shown shown = frontend::run(field_, command, command == Command::SetUp ? clock_.tick() : 0);
    Reaction reaction;
    reaction.repaint = shown.changed;
    reaction.readOutsChanged = shown.readOutsChanged;
    reaction.x = shown.x;
    reaction.y = shown.y;
    reaction.say = narration_.commandRan(command, shown.x, shown.y, clock_.now());
    const bool step = command != Command::SetUp && command != Command::Result;
    stepsUntold_ = step;
    reaction.tellScreenReader = !step;
    return reaction;
}

void Interaction::tellSteps(Reaction& reaction)
{
    reaction.tellScreenReader = stepsUntold_;
    stepsUntold_ = false;
}

void Interaction::held(unsigned keys)
{
    if ((heldKeys_ == 0) != (keys == 0)) {
        narration_.arrowHeld(keys != 0, clock_.now());
    }
    heldKeys_ = keys;
}

void Interaction::timeAnnouncement(Reaction& reaction)
{
    const auto due = narration_.due();
    if (!due) {
        if (timerArmed_) {
            reaction.timer = Timer::Stop;
            timerArmed_ = false;
        }
        return;
    }
    // One timer for a whole burst: arming it again at every step would cost each step a call into
    // the system. The time it is due only ever moves later, so an armed timer fires at it or
    // before, and then is armed for the rest of the pause.
    if (timerArmed_) {
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - clock_.now());
    reaction.timer = Timer::Arm;
    reaction.callBackIn = std::max(wait, std::chrono::milliseconds{0});
    timerArmed_ = true;
}

} // namespace frontend
