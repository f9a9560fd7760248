#pragma once

// Where a text's letters fall as the system draws it whole, unclipped, in the window's default
// font, and where they fall on the screen: a label must show all of its text.

#include "exercise/colour.h"
#include "screen.h"

#include <windows.h>

#include <string>

struct DrawnText {
    SIZE cell{}; // the box that the system measures for the text
    RECT ink{}; // the pixels its letters cover, from the point it is drawn at; empty if none
};

// The text drawn from the top-left corner of its cell, as a label draws its text.
[[nodiscard]] DrawnText drawnInDefaultFont(const std::wstring& text);

// The box of the pixels that differ from the background; empty if none does.
[[nodiscard]] RECT inkOf(const ScreenGrab& shown, exercise::Colour background);
