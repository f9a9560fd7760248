#pragma once

#include <algorithm>
#include <cstdint>

namespace exercise {

// A box covers the pixels left <= x < right and top <= y < bottom. The edges are wider than the
// 32-bit coordinates they come from so that a box around any position (x - 3 to x + 3) can be
// written without overflow. The drawing operations add and double edges, which stays clear of
// overflow for any edge within plus or minus 2^40.
struct Rect {
    std::int64_t left{};
    std::int64_t top{};
    std::int64_t right{};
    std::int64_t bottom{};

    [[nodiscard]] constexpr bool isEmpty() const { return right <= left || bottom <= top; }

    // The smallest box that holds both; an empty box adds nothing.
    [[nodiscard]] constexpr Rect united(const Rect& other) const
    {
        if (other.isEmpty()) {
            return *this;
        }
        if (isEmpty()) {
            return other;
        }
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace exercise
