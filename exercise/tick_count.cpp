/*
 * Reads the steady clock in whole milliseconds, so wall-clock adjustments cannot turn it back.
 */
#include "exercise/tick_count.h"

#include <chrono>

namespace exercise {

std::uint64_t tickCount()
{
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace exercise
