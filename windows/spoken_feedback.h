#pragma once

#include "announcer.h"

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What a screen reader is told, as the window is told to: the field, an image, describes what it
// shows, a short announcement says the position, and the controls that the layout marks describe
// the place (frontend/control_description.h).
class SpokenFeedback final {
public:
    // A control that describes the place, with its hint (its tool tip; empty for none).
    struct PlaceDescribed {
        HWND control;
        std::wstring_view hint;
    };

    SpokenFeedback(HWND window, HWND field, std::function<std::string()> describeField,
                   std::function<std::string()> place, const std::vector<PlaceDescribed>& described);
    // The controls' descriptions ask this object for their text.
    SpokenFeedback(const SpokenFeedback&) = delete;
    SpokenFeedback& operator=(const SpokenFeedback&) = delete;

    void say(const std::string& text);
    // The field and the place changed: the clients are told of the field's description, and
    // read the controls' new place when they ask for it.
    void fieldChanged();

    // The control whose name is the last announcement; null before the first.
    [[nodiscard]] HWND announcements() const { return announcer_.handle(); }

private:
    struct Described {
        std::string hint;
        std::wstring description;
        std::function<void()> changed;
    };
    void describePlace();

    std::function<void()> descriptionChanged_;
    std::function<std::string()> place_;
    std::vector<Described> described_;
    Announcer announcer_;
};
