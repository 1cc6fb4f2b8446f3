#include "foundation/gobjectPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

bool aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0; }

// Blocks of mixed sizes over many slabs, each filled with its own byte and
// half of them freed and made again on the way: no block overlaps another.
TEST(gobjectPool, BlocksOfManySizesNeverOverlap)
{
    gobjectPool pool;
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    auto fill = [&](size_t i) {
        size_t bytes = 1 + (i * 37) % 700;
        auto* p = static_cast<unsigned char*>(pool.allocate(bytes));
        ASSERT_TRUE(aligned(p));
        std::memset(p, static_cast<int>(i % 251), bytes);
        blocks.emplace_back(p, bytes);
    };
    for (size_t i = 0; i < 20000; ++i)
        fill(i);
    for (size_t i = 0; i < blocks.size(); i += 2)
        pool.release(blocks[i].first, blocks[i].second);
    std::vector<std::pair<unsigned char*, size_t>> kept;
    for (size_t i = 1; i < blocks.size(); i += 2)
        kept.push_back(blocks[i]);
    blocks = kept;
    for (size_t i = 0; i < 10000; ++i)
        fill(i);
    EXPECT_EQ(pool.liveBlocks(), blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i) {
        auto [p, bytes] = blocks[i];
        unsigned char expected = p[0];
        for (size_t b = 0; b < bytes; ++b)
            ASSERT_EQ(p[b], expected) << "block " << i;
    }
    for (auto [p, bytes] : blocks)
        pool.release(p, bytes);
    EXPECT_EQ(pool.liveBlocks(), 0u);
}

TEST(gobjectPool, FreedBlockServesTheNextOfItsSize)
{
    gobjectPool pool;
    void* a = pool.allocate(100);
    void* b = pool.allocate(200);
    pool.release(a, 100);
    EXPECT_NE(pool.allocate(200), a) << "another size";
    EXPECT_EQ(pool.allocate(97), a) << "the same step of 16 bytes";
    pool.release(b, 200);
    EXPECT_EQ(pool.allocate(200), b);
}

// Once every block is back, the next blocks come in order from the start
// again, as the first ones did.
TEST(gobjectPool, EmptiedPoolStartsOverFromItsFirstBlock)
{
    gobjectPool pool;
    std::vector<void*> first;
    for (int i = 0; i < 8000; ++i)
        first.push_back(pool.allocate(48));
    for (int i = 7999; i >= 0; --i)
        pool.release(first[static_cast<size_t>(i)], 48);
    EXPECT_EQ(pool.liveBlocks(), 0u);
    for (int i = 0; i < 8000; ++i)
        ASSERT_EQ(pool.allocate(48), first[static_cast<size_t>(i)]) << i;
}

TEST(gobjectPool, BlockLargerThanTheLargestComesFromTheGeneralAllocator)
{
    gobjectPool pool;
    void* big = pool.allocate(gobjectPool::largestBlock + 1);
    EXPECT_TRUE(aligned(big));
    EXPECT_EQ(pool.liveBlocks(), 0u);
    std::memset(big, 1, gobjectPool::largestBlock + 1);
    pool.release(big, gobjectPool::largestBlock + 1);
}

struct pooledBase : gpooled {
    virtual ~pooledBase() = default;
    int32_t base = 0;
};

struct pooledDerived : pooledBase {
    explicit pooledDerived(int tag) : tail(tag) {}
    char middle[300] = {};
    int tail;
};

// A derived object deleted through its base goes back under its own size:
// the next object of that class takes its place.
TEST(gobjectPool, ObjectDeletedThroughItsBaseIsReused)
{
    if (!gpooled::pools())
        GTEST_SKIP() << "plain new and delete under the address sanitizer";
    auto other = std::make_unique<pooledBase>();
    pooledBase* object = new pooledDerived(1);
    void* place = object;
    delete object;
    auto again = std::make_unique<pooledDerived>(2);
    EXPECT_EQ(static_cast<void*>(again.get()), place);
    EXPECT_EQ(again->tail, 2);
}

} // namespace
