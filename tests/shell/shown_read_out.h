#pragma once

#include "read_out_ink.h"

#include <QImage>
#include <QRect>

#include <vector>

// A read-out's box in a picture of the screen or of a widget, measured as every edition's tests
// measure it (tests/read_out_ink.h).
inline ShownReadOut shownReadOut(const QImage& image, const QRect& box)
{
    std::vector<frontend::Rgb> pixels;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            pixels.push_back({static_cast<std::uint8_t>(qRed(pixel)),
                              static_cast<std::uint8_t>(qGreen(pixel)),
                              static_cast<std::uint8_t>(qBlue(pixel))});
        }
    }
    return shownReadOut(pixels);
}
