#pragma once

#include "announcer.h"

#include <windows.h>

#include <functional>
#include <string>

// What a screen reader is told, as the window is told to: the field, an image, describes what it
// shows, and a short announcement says the position.
class SpokenFeedback final {
public:
    SpokenFeedback(HWND window, HWND field, std::function<std::string()> describeField);

    void say(const std::string& text);
    void fieldChanged();

    // The control whose name is the last announcement; null before the first.
    [[nodiscard]] HWND announcements() const { return announcer_.handle(); }

private:
    std::function<void()> descriptionChanged_;
    Announcer announcer_;
};
