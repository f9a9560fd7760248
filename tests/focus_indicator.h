#pragma once

// The focused control's indicator as the screen shows it, measured one way by every edition's
// tests: the pixels that the focus changes, against what the same pixels show without it. It
// shows all round when on every row and column of each side's middle half, within a quarter of
// the way in from that side, some pixel changes at 3:1 or more; a dotted line, every other pixel
// of it, does not. The contrast is the front end's (frontend/read_out_colours.h), as the
// read-outs' is (read_out_ink.h).

#include "frontend/read_out_colours.h"

#include <algorithm>
#include <cstddef>
#include <vector>

inline constexpr double minimumFocusContrast = 3.0;

struct ShownFocus {
    int sides = 0; // of 4 on which the indicator shows
    // Its weakest point: the least, over the sides' middle halves, of the strongest change within
    // a quarter of the way in from the side.
    double weakest = 21.0;
};

// The control's box focused and not, each width by height pixels, the top row first.
inline ShownFocus shownFocus(const std::vector<frontend::Rgb>& focused,
                             const std::vector<frontend::Rgb>& unfocused, int width, int height)
{
    const auto change = [&](int x, int y) {
        const std::size_t at
            = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        return frontend::contrastRatio(focused[at], unfocused[at]);
    };
    ShownFocus shown;
    for (const bool vertical : {false, true}) {
        for (const bool far : {false, true}) {
            const int along = vertical ? height : width;
            const int across = vertical ? width : height;
            double side = 21.0;
            for (int t = along / 4; t < along * 3 / 4; ++t) {
                double strongest = 1.0;
                for (int d = 0; d < across / 4; ++d) {
                    const int in = far ? across - 1 - d : d;
                    strongest = std::max(strongest, vertical ? change(in, t) : change(t, in));
                }
                side = std::min(side, strongest);
            }
            shown.sides += side >= minimumFocusContrast ? 1 : 0;
            shown.weakest = std::min(shown.weakest, side);
        }
    }
    return shown;
}
