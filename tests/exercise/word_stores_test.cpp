#include "exercise/word_stores.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>

using namespace exercise;

namespace {

constexpr std::uint8_t untouched = 0xEE;
constexpr std::size_t rowAt = 7;

// A row of distinct bytes, 1 to 48, and the buffer that the stores are written into.
struct Rows {
    std::array<std::uint8_t, 48> row{};
    std::array<std::uint8_t, 64> buffer{};

    Rows()
    {
        std::iota(row.begin(), row.end(), std::uint8_t{1});
        buffer.fill(untouched);
    }
    // Whether buffer byte rowAt + i holds row byte i.
    [[nodiscard]] bool holds(std::size_t i) const { return buffer[rowAt + i] == row[i]; }
    [[nodiscard]] bool untouchedAt(std::size_t i) const { return buffer[rowAt + i] == untouched; }
};

} // namespace

// Every length a stamp's row can have, from a two-byte word up to three sixteen-byte words: the
// stores write exactly those bytes.
TEST(WordStores, AddWritesExactlyTheBytesGiven)
{
    for (std::size_t length = 2; length <= 48; ++length) {
        Rows rows;
        WordStores stores;
        stores.add(rowAt, rows.row.data(), length);
        stores.finish();
        ASSERT_TRUE(stores.complete());
        stores.write(rows.buffer.data());
        for (std::size_t i = 0; i < 48; ++i) {
            EXPECT_TRUE(i < length ? rows.holds(i) : rows.untouchedAt(i))
                << "length " << length << ", byte " << i;
        }
        EXPECT_TRUE(rows.buffer[rowAt - 1] == untouched);
    }
}

// Bytes within a run may take one word that reaches into the rest of the run, but never beyond it.
TEST(WordStores, AddWithinWritesTheBytesAndStaysInsideTheirRun)
{
    constexpr std::size_t runFrom = 6;
    constexpr std::size_t runTo = 30;
    for (std::size_t from = runFrom; from < runTo; from += 3) {
        for (std::size_t to = from + 3; to <= runTo; to += 3) {
            Rows rows;
            WordStores stores;
            stores.addWithin(rowAt, rows.row.data(), from, to, runFrom, runTo);
            stores.finish();
            stores.write(rows.buffer.data());
            for (std::size_t i = 0; i < 48; ++i) {
                const bool wanted = i >= from && i < to;
                const bool allowed = i >= runFrom && i < runTo;
                EXPECT_TRUE(wanted        ? rows.holds(i)
                                : allowed ? rows.holds(i) || rows.untouchedAt(i)
                                          : rows.untouchedAt(i))
                    << "bytes " << from << " to " << to << ", byte " << i;
            }
        }
    }
}

TEST(WordStores, MoreWordsThanItHoldsLeaveItIncomplete)
{
    const std::array<std::uint8_t, 4> word{1, 2, 3, 4};
    WordStores stores;
    for (std::size_t i = 0; i < WordStores::Capacity; ++i) {
        stores.addWithin(0, word.data(), 0, 3, 0, 4);
    }
    EXPECT_TRUE(stores.complete());
    stores.addWithin(0, word.data(), 0, 3, 0, 4);
    EXPECT_FALSE(stores.complete());
}
