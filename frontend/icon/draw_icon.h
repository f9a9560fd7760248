#pragma once

#include <cstdint>
#include <vector>

namespace icon {

// The application's icon at size by size pixels, row by row from the top: each pixel a 32-bit
// value 0xAARRGGBB with its colour premultiplied by its alpha, as Qt's ARGB32_Premultiplied and
// Windows' 32-bit icons hold it.
[[nodiscard]] std::vector<std::uint32_t> drawIcon(int size);

} // namespace icon
