#include "foundation/largeBlocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t hugePage = size_t{2} << 20;

bool onHugePage(const void* p) { return reinterpret_cast<uintptr_t>(p) % hugePage == 0; }

// The last huge block freed serves the next request it holds that is at
// least half its size, and is whole and writable again; a request it
// cannot hold, or much smaller, gets a block of its own, as does one made
// after another block was freed since.
TEST(largeBlocks, TheLastHugeBlockFreedServesTheNextOfAboutItsSize)
{
    constexpr size_t bytes = 8 * hugePage;
    void* first = allocateLargeBlock(bytes);
    std::memset(first, 1, bytes);
    freeLargeBlock(first, bytes);

    void* smaller = allocateLargeBlock(bytes / 2 - hugePage);
    void* bigger = allocateLargeBlock(bytes + 1);
    EXPECT_NE(smaller, first);
    EXPECT_NE(bigger, first);
    void* again = allocateLargeBlock(bytes - 4096);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(onHugePage(again));
    std::memset(again, 2, bytes - 4096);

    freeLargeBlock(again, bytes - 4096);
    freeLargeBlock(bigger, bytes + 1);
    void* last = allocateLargeBlock(bytes + 1);
    EXPECT_EQ(last, bigger);
    std::memset(last, 3, bytes + 1);

    freeLargeBlock(last, bytes + 1);
    freeLargeBlock(smaller, bytes / 2 - hugePage);
}

// The last four huge blocks freed serve the next four requests of their
// sizes, as a sort's keys, the block it sorts them through and the two
// halves it orders their holders in; of two that fit a request, the later
// freed serves it. A block that served fewer bytes than it holds serves,
// once freed, a request of all it holds.
TEST(largeBlocks, TheLastFourHugeBlocksFreedAreKeptWhole)
{
    constexpr size_t bytes = 4 * hugePage;
    void* keys = allocateLargeBlock(bytes);
    void* through = allocateLargeBlock(bytes);
    void* halves = allocateLargeBlock(bytes);
    void* third = allocateLargeBlock(2 * bytes);
    freeLargeBlock(halves, bytes);
    freeLargeBlock(through, bytes);
    freeLargeBlock(keys, bytes);
    freeLargeBlock(third, 2 * bytes);
    void* bigAgain = allocateLargeBlock(2 * bytes);
    void* keysAgain = allocateLargeBlock(bytes);
    void* throughAgain = allocateLargeBlock(bytes);
    void* halvesAgain = allocateLargeBlock(bytes / 2);
    EXPECT_EQ(bigAgain, third);
    EXPECT_EQ(keysAgain, keys);
    EXPECT_EQ(throughAgain, through);
    EXPECT_EQ(halvesAgain, halves);

    freeLargeBlock(halvesAgain, bytes / 2);
    void* whole = allocateLargeBlock(bytes);
    EXPECT_EQ(whole, halves);
    std::memset(whole, 4, bytes);

    for (auto [block, size] : {std::pair{whole, bytes}, {throughAgain, bytes}, {keysAgain, bytes}, {bigAgain, 2 * bytes}})
        freeLargeBlock(block, size);
}

// An outgrown block as big as a big station's index, which the allocator
// would hand back to the system, is kept whole for the next big request,
// its pages as they were: the request maps and clears none. Only the last
// one is kept: the table outgrew the one before as well.
TEST(largeBlocks, TheLastOutgrownBlockTheAllocatorWouldGiveBackServesTheNextBigRequest)
{
    constexpr size_t bytes = size_t{32} << 20;
    auto outgrow = [](size_t size) {
        auto* block = static_cast<unsigned char*>(allocateLargeBlock(size));
        std::memset(block, 7, size);
        freeOutgrownBlock(block, size);
        return block;
    };
    unsigned char* first = outgrow(bytes);
    unsigned char* second = outgrow(2 * bytes);
    constexpr size_t keyBytes = 2 * bytes - bytes / 16;
    auto* keys = static_cast<unsigned char*>(allocateLargeBlock(keyBytes));
    EXPECT_EQ(keys, second);
    EXPECT_EQ(keys[keyBytes / 2], 7) << "fresh pages in the place of the block freed";
    auto* more = static_cast<unsigned char*>(allocateLargeBlock(bytes - bytes / 16));
    EXPECT_FALSE(more == first && more[bytes / 2] == 7) << "the first outgrown block was kept";
    freeLargeBlock(more, bytes - bytes / 16);
    freeLargeBlock(keys, keyBytes);
}

// A block handed out for fewer bytes than it holds may be freed with
// std::free, and the allocator may then give its place to a fresh block,
// as it does with the program's settings: the fresh block is kept, once
// freed, for the bytes it was asked for, and never handed to a request for
// more.
TEST(largeBlocks, AFreshBlockWhereALentOneWasCountsAsItsOwnSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator holds a freed block back, so no fresh block can take its place";
#endif
    keepFreedBlocksAtHand();
    // Four blocks of one huge page, freed, push out what earlier requests
    // left kept, which could serve the requests below.
    std::array<void*, 4> small{};
    for (void*& block : small)
        block = allocateLargeBlock(hugePage);
    for (void* block : small)
        freeLargeBlock(block, hugePage);
    constexpr size_t bytes = 3 * hugePage;
    void* big = allocateLargeBlock(2 * bytes);
    freeLargeBlock(big, 2 * bytes);
    void* lent = allocateLargeBlock(bytes);
    ASSERT_EQ(lent, big);
    std::free(lent);
    void* fresh = allocateLargeBlock(bytes);
    EXPECT_EQ(fresh, lent) << "the allocator gave the place to another block: the case is not met";
    freeLargeBlock(fresh, bytes);
    void* more = allocateLargeBlock(2 * bytes);
    ASSERT_NE(more, fresh);
    std::memset(more, 5, 2 * bytes);
    freeLargeBlock(more, 2 * bytes);
}

} // namespace
