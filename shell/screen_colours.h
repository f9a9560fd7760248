#pragma once

#include <optional>
#include <string>

// Qt draws a window into an image of the screen's own pixel format, and has no such format for a
// screen of 8-bit colour or fewer (a palette of colours): there every window stays black, and
// each paint warns "Paint device returned engine == 0". After QApplication: why the screen
// cannot show the window, or none where it can.
[[nodiscard]] std::optional<std::string> whyScreenCannotShowWindow();
