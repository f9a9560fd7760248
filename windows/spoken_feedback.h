#pragma once

#include "announcer.h"
#include "frontend/commands.h"
#include "frontend/narration.h"

#include <windows.h>

#include <functional>

// What a screen reader is told after each command, as the front end's narration has it: the
// field, an image, describes what it shows, and a short announcement says the position. The
// window passes on the timer that waits for the steps to pause.
class SpokenFeedback final {
public:
    // The window's timer that this uses.
    static constexpr UINT_PTR timerId = 1;

    SpokenFeedback(HWND window, HWND field);
    ~SpokenFeedback();

    SpokenFeedback(const SpokenFeedback&) = delete;
    SpokenFeedback& operator=(const SpokenFeedback&) = delete;

    void commandRan(frontend::Command command, const frontend::Shown& shown);
    // While an arrow key is held its steps are one burst, however long the keyboard waits before
    // it repeats the key.
    void arrowHeld(bool held);
    // The window's timer fired.
    void announceDue();

    // The control whose name is the last announcement; null before the first.
    [[nodiscard]] HWND announcements() const { return announcer_.handle(); }

private:
    HWND window_;
    HWND field_;
    frontend::Narration narration_;
    std::function<void()> descriptionChanged_;
    Announcer announcer_;
    bool timing_ = false;
};
