#include "foundation/largeBlocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t{2} << 20;
constexpr size_t cacheLine = 64;

size_t roundedUp(size_t bytes, size_t alignment) { return (bytes + alignment - 1) / alignment * alignment; }

// A huge block and the bytes it holds, which may be more than its last
// request asked for.
struct keptBlock {
    void* block = nullptr;
    size_t capacity = 0;
};

// The last huge blocks freed, the later first: a sort of a big list frees
// the copy of its rows, the block of its keys and the one it ordered their
// holders by address in and then sorted the keys through, and the next
// sort asks for all of them again; the fourth is for a list that orders
// its rows by address besides.
std::array<keptBlock, 4> kept;

// Blocks handed out of kept for fewer bytes than they hold: freed, each is
// kept for all it holds. A record pushed out by later ones only makes its
// block count as smaller. A block may also be freed with std::free, which
// leaves its record behind: a fresh block given the same place drops it.
std::array<keptBlock, 16> lent;

// Never destroyed: a table held by a static may be freed as the program ends.
std::mutex& keptLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// The last kept block that holds the bytes without being more than twice
// as big: a small request leaves a big block for the big sort that follows.
void* takeKept(size_t bytes)
{
    std::lock_guard<std::mutex> lock(keptLock());
    auto fits = [bytes](const keptBlock& k) { return k.block && k.capacity >= bytes && k.capacity / 2 <= bytes; };
    auto found = std::find_if(kept.begin(), kept.end(), fits);
    if (found == kept.end())
        return nullptr;
    auto at = found - kept.begin();
    keptBlock taken = *found;
    std::move(kept.begin() + at + 1, kept.end(), kept.begin() + at);
    kept.back() = {};
    if (taken.capacity > roundedUp(bytes, hugePage)) {
        std::move_backward(lent.begin(), lent.end() - 1, lent.end());
        lent.front() = taken;
    }
    return taken.block;
}

// What a lent block held, its record dropped; 0 where none was lent there.
size_t returned(void* block)
{
    for (keptBlock& record : lent) {
        if (record.block == block)
            return std::exchange(record, {}).capacity;
    }
    return 0;
}

// What a block freed for these bytes holds.
size_t capacityOf(void* block, size_t bytes) { return std::max(returned(block), roundedUp(bytes, hugePage)); }

} // namespace

void* allocateLargeBlock(size_t bytes)
{
    bool huge = bytes >= hugePage;
    if (huge) {
        if (void* p = takeKept(bytes))
            return p;
    }
    // aligned_alloc wants a size that is a multiple of the alignment.
    size_t alignment = huge ? hugePage : cacheLine;
    void* p = std::aligned_alloc(alignment, roundedUp(bytes, alignment));
    if (!p)
        throw std::bad_alloc();
    if (huge) {
        std::lock_guard<std::mutex> lock(keptLock());
        returned(p);
    }
#ifdef MADV_HUGEPAGE
    if (huge)
        ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

void freeLargeBlock(void* block, size_t bytes) noexcept
{
    if (!block || bytes < hugePage) {
        std::free(block);
        return;
    }
    keptBlock old;
    {
        std::lock_guard<std::mutex> lock(keptLock());
        size_t capacity = capacityOf(block, bytes);
#ifdef MADV_FREE
        ::madvise(block, capacity, MADV_FREE);
#endif
        old = kept.back();
        std::move_backward(kept.begin(), kept.end() - 1, kept.end());
        kept.front() = {block, capacity};
    }
    std::free(old.block);
}

void keepFreedBlocksAtHand()
{
    // The largest block glibc would come to keep by itself once it saw one
    // freed; the top of the heap is given back only past many of them.
    constexpr int keptUpTo = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, keptUpTo);
    mallopt(M_TRIM_THRESHOLD, 8 * keptUpTo);
}
