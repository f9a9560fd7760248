#pragma once

#include <cstdint>

namespace exercise {

// Milliseconds on the monotonic clock: the seed of each set-up.
[[nodiscard]] std::uint64_t tickCount();

} // namespace exercise
