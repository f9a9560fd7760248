#include "screen_colours.h"

#include <QGuiApplication>
#include <QScreen>

std::optional<std::string> whyScreenCannotShowWindow()
{
    // 15 bits is the fewest of Qt's own pixel formats (5 bits for each of red, green and blue).
    constexpr int fewestBits = 15;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() >= fewestBits) {
        return std::nullopt;
    }
    return "the screen shows " + std::to_string(screen->depth())
        + "-bit colour, and the program draws in 15-bit colour or more";
}
