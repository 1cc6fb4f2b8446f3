#include "foundation/largeBlocks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t{2} << 20;

bool onHugePage(const void* p) { return reinterpret_cast<uintptr_t>(p) % hugePage == 0; }

// Whether the system was asked for huge pages at this address: the flags of
// the mapping that holds it, as /proc lists them.
bool hugePagesAskedAt(uintptr_t address)
{
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool within = false;
    while (std::getline(maps, line)) {
        uintptr_t start = 0;
        uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> start >> dash >> end && dash == '-' && line.find(' ') > line.find('-'))
            within = start <= address && address < end;
        else if (within && line.rfind("VmFlags:", 0) == 0)
            return (line + " ").find(" hg ") != std::string::npos;
    }
    return false;
}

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

// Gives the room a test placed, whatever is asked for.
template <class T>
struct placedAt {
    using value_type = T;
    uintptr_t at = 0;
    T* allocate(size_t) const { return reinterpret_cast<T*>(at); }
    void deallocate(T*, size_t) const {}
    bool operator==(const placedAt&) const = default;
};

// A vector about to be filled asks for huge pages under every whole huge
// page of its room, and under nothing past it, which may be another's.
TEST(largeBlocks, AVectorReservedOnHugePagesAsksForThemUnderItsWholeHugePagesAlone)
{
#ifndef MADV_HUGEPAGE
    GTEST_SKIP() << "the system has no huge pages to ask for";
#endif
    // A block the test places: its room starts half a huge page into one.
    constexpr size_t span = 8 * hugePage;
    void* mapped = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    uintptr_t base = (reinterpret_cast<uintptr_t>(mapped) + hugePage - 1) / hugePage * hugePage;
    uintptr_t start = base + hugePage / 2;
    std::vector<uint32_t, placedAt<uint32_t>> rows(placedAt<uint32_t>{start});
    // Three huge pages' room, from half a huge page in: two whole ones.
    reserveOnHugePages(rows, 3 * hugePage / sizeof(uint32_t));
    ASSERT_EQ(reinterpret_cast<uintptr_t>(rows.data()), start);
    EXPECT_FALSE(hugePagesAskedAt(start));
    EXPECT_FALSE(hugePagesAskedAt(base + hugePage - 1));
    EXPECT_TRUE(hugePagesAskedAt(base + hugePage));
    EXPECT_TRUE(hugePagesAskedAt(base + 3 * hugePage - 1));
    EXPECT_FALSE(hugePagesAskedAt(base + 3 * hugePage));
    EXPECT_FALSE(hugePagesAskedAt(base + 3 * hugePage + hugePage / 2));
    ::munmap(mapped, span);
}

} // namespace
