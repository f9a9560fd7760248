#pragma once

// A read-out as the screen shows it, measured one way by every edition's tests: its background is
// the commonest colour of its box, its ink the pixel that stands out from that the most, and
// their contrast is the front end's (frontend/read_out_colours.h). The page's tests, in Python and
// JavaScript, ask tests/web/read_out_ink for the same measure.

#include "frontend/read_out_colours.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct ShownReadOut {
    frontend::Rgb background;
    frontend::Rgb ink;
    double contrast = 1.0; // of the ink on the background
};

// The pixels of a read-out's box, in any order.
inline ShownReadOut shownReadOut(const std::vector<frontend::Rgb>& pixels)
{
    const auto packed = [](const frontend::Rgb& c) {
        return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue;
    };
    // Each colour and how often it shows, in the order of the packed colours.
    std::map<std::uint32_t, std::pair<frontend::Rgb, int>> counts;
    for (const frontend::Rgb& pixel : pixels) {
        auto& [colour, count] = counts[packed(pixel)];
        colour = pixel;
        ++count;
    }
    ShownReadOut shown;
    int most = 0;
    for (const auto& [key, counted] : counts) {
        if (counted.second > most) {
            shown.background = counted.first;
            most = counted.second;
        }
    }
    shown.ink = shown.background;
    for (const auto& [key, counted] : counts) {
        const double contrast = frontend::contrastRatio(counted.first, shown.background);
        if (contrast > shown.contrast) {
            shown.ink = counted.first;
            shown.contrast = contrast;
        }
    }
    return shown;
}
