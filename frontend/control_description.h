#pragma once

#include <string>
#include <string_view>

// What a control's accessible description says, the same in every edition. A screen reader's
// "where am I" reads the focused control's name, role and description, and most read the
// description when the focus arrives too, so every control that can take the focus carries the
// place (what the position key says), as the layout marks it, before its own hint (its tool tip).
// The editions change it when the screen reader is told of the steps, and tell no client that it
// changed: a screen reader speaks a change to the focused control's description, which would say
// every position twice.
namespace frontend {

// Whether the layout's word for what a control's description tells ("place") asks for the place.
[[nodiscard]] bool describesPlace(std::string_view told);

// The description of a control that carries the place: the place, then its hint if it has one,
// each a sentence of its own.
[[nodiscard]] std::string placeDescription(const std::string& place, std::string_view hint);

} // namespace frontend
