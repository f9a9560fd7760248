#include "frontend/read_out_colours.h"

#include <algorithm>
#include <cmath>

namespace frontend {

std::optional<ReadOutBackground> readOutBackgroundNamed(std::string_view name)
{
    if (name == "clWindow") {
        return ReadOutBackground::Window;
    }
    if (name == "clHighlightText") {
        return ReadOutBackground::HighlightText;
    }
    return std::nullopt;
}

namespace {

double relativeLuminance(const Rgb& colour)
{
    const auto linear = [](std::uint8_t value) {
        const double channel = value / 255.0;
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
}

Rgb mix(const Rgb& from, const Rgb& to, double share)
{
    const auto channel = [share](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

// One step of each channel toward the other colour's, where they differ.
Rgb stepToward(const Rgb& from, const Rgb& to)
{
    const auto channel = [](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(a < b ? a + 1 : a > b ? a - 1 : a);
    };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

} // namespace

double contrastRatio(const Rgb& a, const Rgb& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double shownContrast(const Rgb& background, const Rgb& text)
{
    return contrastRatio(stepToward(text, background), background);
}

Rgb readableOn(const Rgb& background, const Rgb& text)
{
    if (shownContrast(background, text) >= minimumReadOutContrast) {
        return text;
    }
    // One of black and white always reaches the minimum, since their ratios multiply to 21: the
    // farther is at least 4.58 from the background, and a step short of it still more than 4.5.
    constexpr Rgb black{0, 0, 0};
    constexpr Rgb white{255, 255, 255};
    const Rgb extreme = contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
    // The contrast grows steadily on the way, so the least share that suffices is found by halving.
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 16; ++i) {
        const double middle = (low + high) / 2;
        if (shownContrast(background, mix(text, extreme, middle)) >= minimumReadOutContrast) {
            high = middle;
        } else {
            low = middle;
        }
    }
    return mix(text, extreme, high);
}

} // namespace frontend
