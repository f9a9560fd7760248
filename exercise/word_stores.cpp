/*
 * Turns runs of bytes into lists of 16-, 8-, 4- and 2-byte stores, each an offset with its bytes.
 * The adding methods choose sizes and positions, and push appends to the list of that size.
 * Evening out the lists comes last, since a later addition could make a count odd again.
 */
#include "exercise/word_stores.h"

#include <algorithm>

namespace exercise {

template <typename Word>
void WordStores::push(Words<Word>& words, std::uint32_t at, const std::uint8_t* bytes)
{
    // A full list drops the store and clears complete_, as the lists then lack some bytes.
    if (words.count == Capacity) {
        complete_ = false;
        return;
    }
    words.at[words.count] = at;
    std::memcpy(&words.value[words.count], bytes, sizeof(Word));
    ++words.count;
}

void WordStores::pushWord(std::size_t size, std::uint32_t at, const std::uint8_t* bytes)
{
    switch (size) {
    case 16:
        push(words16_, at, bytes);
        break;
    case 8:
        push(words8_, at, bytes);
        break;
    case 4:
        push(words4_, at, bytes);
        break;
    default:
        push(words2_, at, bytes);
        break;
    }
}

void WordStores::add(std::uint32_t at, const std::uint8_t* bytes, std::size_t length)
{
    const auto offset = [at](std::size_t i) { return static_cast<std::uint32_t>(at + i); };
    if (length >= 16) {
        for (std::size_t i = 0;; i += 16) {
            // The last store is pulled back to end with the run: 21 bytes take stores at 0 and 5.
            const std::size_t start = std::min(i, length - 16);
            push(words16_, offset(start), bytes + start);
            if (start + 16 == length) {
                return;
            }
        }
    }
    // Two stores, one from each end, may overlap: 7 bytes take four at 0 and four at 3. Needs
    // length >= 2.
    const std::size_t size = length >= 8 ? 8 : length >= 4 ? 4 : 2;
    pushWord(size, offset(0), bytes);
    pushWord(size, offset(length - size), bytes + length - size);
}

void WordStores::addWithin(std::uint32_t rowAt, const std::uint8_t* row, std::size_t from, std::size_t to,
                           std::size_t runFrom, std::size_t runTo)
{
    for (const std::size_t size : {std::size_t{4}, std::size_t{8}, std::size_t{16}}) {
        if (to - from <= size && size <= runTo - runFrom) {
            // In a run from 2 to 9, exclusive, bytes 7 and 8 take a 4-byte store at 5, which stays
            // inside the run.
            const std::size_t start = std::min(from, runTo - size);
            pushWord(size, static_cast<std::uint32_t>(rowAt + start), row + start);
            return;
        }
    }
    add(static_cast<std::uint32_t>(rowAt + from), row + from, to - from);
}

void WordStores::finish()
{
    const auto even = [this](auto& words) {
        if (words.count % 2 != 0) {
            const std::size_t last = words.count - 1;
            // Repeating the last store writes the same bytes again, so the result is unchanged.
            push(words, words.at[last], reinterpret_cast<const std::uint8_t*>(&words.value[last]));
        }
    };
    even(words16_);
    even(words8_);
    even(words4_);
    even(words2_);
}

} // namespace exercise
