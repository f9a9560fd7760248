#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace icon {

using Bytes = std::vector<unsigned char>;

// A PNG stream of a square image given as premultiplied 0xAARRGGBB pixels, 8 bits per channel
// with alpha.
[[nodiscard]] Bytes pngFile(const std::vector<std::uint32_t>& pixels, int size);

struct IconImage {
    int size;
    Bytes png;
};

// An ICO file whose images are PNG streams, each a 32-bit image with alpha.
[[nodiscard]] Bytes icoFile(const std::vector<IconImage>& images);

// The pixels as they lie in memory on a little-endian machine, as the Qt program reads them.
[[nodiscard]] Bytes rawPixels(const std::vector<std::uint32_t>& pixels);

} // namespace icon
