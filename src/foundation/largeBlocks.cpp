#include "foundation/largeBlocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#include <malloc.h>
#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t{2} << 20;
constexpr size_t cacheLine = 64;
// The largest block the allocator keeps for the program's next requests
// once it is freed (keepFreedBlocksAtHand): as big as glibc would come to
// keep by itself once it saw one freed.
constexpr size_t keptByAllocatorUpTo = size_t{32} << 20;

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
// its rows by address besides. Until the first sort, one may be the block
// a big station's index outgrew as it loaded.
std::array<keptBlock, 4> kept;

// The block freeOutgrownBlock kept last: a table that grows again has no
// more use for the one it outgrew before, which the next big request could
// take in its stead, so that it is handed back rather than kept.
void* lastOutgrown = nullptr;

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
    if (taken.block == lastOutgrown)
        lastOutgrown = nullptr;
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

// Keeps a huge block freed for these bytes; outgrown, it takes the place
// of the last outgrown block still kept.
void keep(void* block, size_t bytes, bool outgrown) noexcept
{
    keptBlock old;
    {
        std::lock_guard<std::mutex> lock(keptLock());
        size_t capacity = capacityOf(block, bytes);
#ifdef MADV_FREE
        // A block the allocator mapped on its own lies on huge pages, which
        // the system may take back. A smaller one lies in the allocator's
        // heap on small pages, which it holds anyway: given back, each such
        // page costs a trap to the host on its next write on a virtual
        // machine (10 ms for the 8 MB a sort of a million rows copies them
        // into), so it is kept as it stands.
        if (capacity >= keptByAllocatorUpTo)
            ::madvise(block, capacity, MADV_FREE);
#endif
        auto last = std::find_if(kept.begin(), kept.end(), [](const keptBlock& k) { return k.block == lastOutgrown; });
        auto dropped = outgrown && lastOutgrown && last != kept.end() ? last : kept.end() - 1;
        old = *dropped;
        std::move_backward(kept.begin(), dropped, dropped + 1);
        kept.front() = {block, capacity};
        if (old.block == lastOutgrown)
            lastOutgrown = nullptr;
        if (outgrown)
            lastOutgrown = block;
    }
    std::free(old.block);
}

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

void preferHugePages(const void* block, size_t bytes) noexcept
{
#ifdef MADV_HUGEPAGE
    auto start = reinterpret_cast<uintptr_t>(block);
    uintptr_t first = roundedUp(start, hugePage);
    uintptr_t end = (start + bytes) / hugePage * hugePage;
    if (first < end)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

void freeLargeBlock(void* block, size_t bytes) noexcept
{
    if (!block || bytes < hugePage)
        std::free(block);
    else
        keep(block, bytes, false);
}

void freeOutgrownBlock(void* block, size_t bytes) noexcept
{
    if (!block || bytes < keptByAllocatorUpTo)
        std::free(block);
    else
        keep(block, bytes, true);
}

void keepFreedBlocksAtHand()
{
    // The top of the heap is given back only past many such blocks.
    constexpr int keptUpTo = static_cast<int>(keptByAllocatorUpTo);
    mallopt(M_MMAP_THRESHOLD, keptUpTo);
    mallopt(M_TRIM_THRESHOLD, 8 * keptUpTo);
}
