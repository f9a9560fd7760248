#pragma once

#include <cstdint>

namespace exercise {

struct Colour {
    std::uint8_t red{};
    std::uint8_t green{};
    std::uint8_t blue{};

    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour clWhite{255, 255, 255};
inline constexpr Colour clRed{255, 0, 0};
inline constexpr Colour clBlack{0, 0, 0};

} // namespace exercise
