#pragma once

#include "announcer.h"
#include "frontend/field_summary.h"

#include <windows.h>

#include <cstdint>
#include <functional>

// What a screen reader is told after each command: the field, an image, describes what it shows,
// and a short announcement says the position: at once after a set-up or the result, and after a
// burst of steps once the steps pause.
class SpokenFeedback final {
public:
    SpokenFeedback(HWND window, HWND field);

    SpokenFeedback(const SpokenFeedback&) = delete;
    SpokenFeedback& operator=(const SpokenFeedback&) = delete;

    void setUp(std::int32_t x, std::int32_t y);
    void stepped(std::int32_t x, std::int32_t y);
    void markedResult(std::int32_t x, std::int32_t y);

    // The control whose name is the last announcement; null before the first.
    [[nodiscard]] HWND announcements() const { return announcer_.handle(); }

private:
    HWND field_;
    frontend::FieldSummary summary_;
    std::function<void()> descriptionChanged_;
    Announcer announcer_;
};
