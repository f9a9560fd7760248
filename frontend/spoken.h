#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The words a screen reader says after each command, the same in every edition. They are few on
// purpose: a speech synthesiser at a screen reader's rate needs about a second for "X 57, Y 140".
namespace frontend {

// How long the steps must pause before their position is spoken: a burst of steps, such as a held
// arrow key, is announced once, at its end, and never step by step.
inline constexpr std::chrono::milliseconds stepAnnouncementPause{300};

// The position in the read-outs' own terms: "X 57, Y 140".
[[nodiscard]] std::string positionText(std::int32_t x, std::int32_t y);

// After a set-up: where the object starts and where the target square lies; then, when the key
// that says where the object is has a name, that key.
[[nodiscard]] std::string setUpAnnouncement(std::int32_t x, std::int32_t y, const std::string& whereKey = {});

// Which key says where the object is: "Где объект — клавиша F2."
[[nodiscard]] std::string whereKeyHint(const std::string& whereKey);

// The answer of that key before anything is drawn.
[[nodiscard]] std::string nothingPlacedAnnouncement();

// Whether the object at x, y is on the field; a step can take it past the edge.
[[nodiscard]] bool onField(std::int32_t x, std::int32_t y);

// After a burst of steps: the position the read-outs now show, and ", за краем поля" when that is
// off the field, which the picture shows by the object's absence.
[[nodiscard]] std::string stepAnnouncement(std::int32_t x, std::int32_t y);

// After the result command: that the result was marked, and where.
[[nodiscard]] std::string resultAnnouncement(std::int32_t x, std::int32_t y);

} // namespace frontend
