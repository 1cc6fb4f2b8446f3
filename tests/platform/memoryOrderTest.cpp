// The order a sort reads the objects of a big station in: a page of memory
// at a time, whatever order the list holds them in.

#include "platform/memoryOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t pageBytes = size_t{1} << readingPageBits;
constexpr size_t pages = 64;
constexpr size_t count = 5000;

// Memory of whole pages, aligned on a page, that things lie in.
class pagesOfThings {
public:
    pagesOfThings() : memory_((pages + 1) * pageBytes) {}
    const void* at(size_t page, size_t offset) const
    {
        auto start = reinterpret_cast<uintptr_t>(memory_.data());
        uintptr_t aligned = (start + pageBytes - 1) / pageBytes * pageBytes;
        return memory_.data() + (aligned - start) + page * pageBytes + offset;
    }
    static uintptr_t pageOf(const void* thing) { return reinterpret_cast<uintptr_t>(thing) >> readingPageBits; }

private:
    std::vector<char> memory_;
};

struct visitOrderCase {
    std::string name;
    // The page of the thing at each position.
    std::vector<size_t> pageAt;
    // Whether the things are read as they stand.
    bool asTheyStand;
};

std::vector<visitOrderCase> visitOrderCases()
{
    std::vector<size_t> up(count);
    for (size_t i = 0; i < count; ++i)
        up[i] = i * pages / count;
    std::vector<size_t> down(up.rbegin(), up.rend());
    // A station's objects gathered in the order they were read, but for
    // some made later in pages of their own.
    std::vector<size_t> downStepsBack = down;
    for (size_t i = 100; i < count; i += 500)
        downStepsBack[i] = pages - 1;
    std::vector<size_t> shuffled = up;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // In order up to past the first look, then in none.
    std::vector<size_t> laterShuffled = up;
    std::shuffle(laterShuffled.begin() + count / 2, laterShuffled.end(), std::mt19937(8));
    // Down the pages again and again, a few things on each page each time:
    // the objects of a shuffled file gathered in the tables' order.
    std::vector<size_t> sweepsDown(count);
    constexpr size_t sweeps = 40;
    for (size_t i = 0; i < count; ++i)
        sweepsDown[i] = pages - 1 - (i % (count / sweeps)) * pages / (count / sweeps);
    return {{"up", up, true},
            {"down", down, true},
            {"down with steps back", downStepsBack, true},
            {"shuffled", shuffled, false},
            {"shuffled after its first half", laterShuffled, false},
            {"sweeps down again and again", sweepsDown, false}};
}

// Every thing is visited once, with what fetch gave for its own address;
// things that lie a page after another are visited as they stand, others
// a page at a time.
TEST(memoryOrder, ThingsAreVisitedOnceEachAPageAtATime)
{
    pagesOfThings memory;
    for (const visitOrderCase& c : visitOrderCases()) {
        SCOPED_TRACE(c.name);
        std::vector<const void*> things(count);
        for (size_t i = 0; i < count; ++i)
            things[i] = memory.at(c.pageAt[i], (i * 8) % pageBytes);
        std::vector<uint32_t> visited;
        std::vector<int> seen(count, 0);
        visitInMemoryOrder(
            count, [&things](size_t i) { return things[i]; }, [](const void* thing) { return thing; },
            [&](size_t k, uint32_t position, const void* fetched) {
                ASSERT_EQ(k, visited.size());
                ASSERT_LT(position, count);
                EXPECT_EQ(fetched, things[position]);
                ++seen[position];
                visited.push_back(position);
            });
        EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
        std::vector<uint32_t> asTheyStand(count);
        std::iota(asTheyStand.begin(), asTheyStand.end(), uint32_t{0});
        if (c.asTheyStand) {
            EXPECT_EQ(visited, asTheyStand);
        } else {
            EXPECT_TRUE(std::is_sorted(visited.begin(), visited.end(), [&](uint32_t a, uint32_t b) {
                return pagesOfThings::pageOf(things[a]) < pagesOfThings::pageOf(things[b]);
            }));
        }
    }
}

// Things are placed in the order of their addresses from the bit fromBit
// up, those of one span of 2^fromBit bytes in the order of their
// positions, however many bits their addresses differ in: one pass of a
// few, digits of a byte and of more, bits that do not share out evenly
// among the passes, and three passes.
TEST(memoryOrder, ThingsArePlacedInAddressOrderOverAnySpan)
{
    struct span {
        int bits;
        int fromBit;
    };
    for (span s : {span{3, 0}, span{8, 0}, span{9, 0}, span{17, 12}, span{18, 12}, span{23, 4}, span{31, 2}}) {
        SCOPED_TRACE(std::to_string(s.bits) + " bits from bit " + std::to_string(s.fromBit));
        // The addresses are only compared, never read; the lowest is
        // aligned, so that a span starts where its addresses' bits say.
        constexpr uintptr_t lowest = uintptr_t{1} << 40;
        std::mt19937_64 random(static_cast<uint64_t>(s.bits));
        std::vector<uintptr_t> addresses(count, lowest);
        for (size_t i = 1; i < count; ++i)
            addresses[i] = lowest + (random() & ((uintptr_t{1} << (s.bits + s.fromBit)) - 1));
        auto addressAt = [&addresses](size_t i) { return reinterpret_cast<const void*>(addresses[i]); };
        placedThings placed = inAddressOrder(count, addressAt, s.fromBit);
        std::vector<uint32_t> expected(count);
        std::iota(expected.begin(), expected.end(), uint32_t{0});
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
            return addresses[a] >> s.fromBit < addresses[b] >> s.fromBit;
        });
        ASSERT_EQ(placed.size(), count);
        for (size_t k = 0; k < count; ++k) {
            ASSERT_EQ(placed[k].position, expected[k]) << k;
            ASSERT_EQ(placed[k].address, addressAt(expected[k])) << k;
        }
    }
}

} // namespace
