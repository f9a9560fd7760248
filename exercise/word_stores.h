#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace exercise {

// A list of word stores, each of sixteen, eight, four or two bytes at an offset from a corner,
// made once and then written wherever the corner lies: writing is nothing but the stores, two
// a turn. It is written only once finish() has evened it out, and never if it was given more
// words than it holds, which leaves it incomplete.
class WordStores {
public:
    // Words of each size: enough for any stamp the field makes, the most being the 44
    // sixteen-byte words of a 16 by 16 ellipse.
    static constexpr std::size_t Capacity = 64;

    // Stores exactly the length >= 2 bytes at 'bytes' to offset 'at'. A length of sixteen or more
    // takes sixteen-byte words, the last of which overlaps the one before rather than run past the
    // end; a shorter length takes two overlapping words of eight, four or two bytes.
    void add(std::uint32_t at, const std::uint8_t* bytes, std::size_t length);

    // Stores the bytes from <= i < to of 'row' to offsets rowAt + i, and with them any more of the
    // bytes runFrom <= i < runTo that it takes to do so in a single word. Requires
    // runFrom <= from, to <= runTo and to - from >= 2.
    void addWithin(std::uint32_t rowAt, const std::uint8_t* row, std::size_t from, std::size_t to,
                   std::size_t runFrom, std::size_t runTo);

    // Evens out each size's words, repeating a last word where need be, which writes the same
    // bytes twice. Called once the words are added.
    void finish();

    [[nodiscard]] bool complete() const { return complete_; }

    void write(std::uint8_t* corner) const
    {
        writeAll(corner, words16_);
        writeAll(corner, words8_);
        writeAll(corner, words4_);
        writeAll(corner, words2_);
    }

private:
    template <typename Word>
    struct Words {
        std::size_t count = 0;
        // Where each word goes, in bytes from the corner, and what it holds.
        std::array<std::uint32_t, Capacity> at{};
        std::array<Word, Capacity> value{};
    };

    template <typename Word>
    void push(Words<Word>& words, std::uint32_t at, const std::uint8_t* bytes);
    void pushWord(std::size_t size, std::uint32_t at, const std::uint8_t* bytes);

    template <typename Word>
    static void writeAll(std::uint8_t* corner, const Words<Word>& words)
    {
        // The count is read once: the compiler cannot tell that the stores leave it alone.
        const std::size_t count = words.count;
        for (std::size_t i = 0; i < count; i += 2) {
            // Both words are read before either is written, so that neither store holds up the
            // reading of the other's place.
            const std::uint32_t at0 = words.at[i];
            const std::uint32_t at1 = words.at[i + 1];
            const Word value0 = words.value[i];
            const Word value1 = words.value[i + 1];
            std::memcpy(corner + at0, &value0, sizeof value0);
            std::memcpy(corner + at1, &value1, sizeof value1);
        }
    }

    Words<std::array<std::uint8_t, 16>> words16_;
    Words<std::uint64_t> words8_;
    Words<std::uint32_t> words4_;
    Words<std::uint16_t> words2_;
    bool complete_ = true;
};

} // namespace exercise
