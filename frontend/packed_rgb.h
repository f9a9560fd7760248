#pragma once

#include "exercise/colour.h"

#include <cstdint>

// A colour as one integer, 0xRRGGBB: as the page's script hands colours to the core, as Qt's QRgb
// holds them below its alpha, and as the tests' tables write them.
namespace frontend {

[[nodiscard]] constexpr std::uint32_t packedRgb(const exercise::Colour& colour)
{
    return (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

// Bits above the 24 of the colour (QRgb's alpha) are left out.
[[nodiscard]] constexpr exercise::Colour unpackedRgb(std::uint32_t packed)
{
    return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed)};
}

} // namespace frontend
