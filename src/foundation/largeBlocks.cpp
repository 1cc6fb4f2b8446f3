#include "foundation/largeBlocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t{2} << 20;
constexpr size_t cacheLine = 64;

size_t roundedUp(size_t bytes, size_t alignment) { return (bytes + alignment - 1) / alignment * alignment; }

// A huge block freed, with the bytes it was asked for.
struct keptBlock {
    void* block = nullptr;
    size_t bytes = 0;
};

// The last two huge blocks freed, the later first: a sort frees the block
// of its keys and the one it sorted them through, and the next sort asks
// for both again.
std::array<keptBlock, 2> kept;

// Never destroyed: a table held by a static may be freed as the program ends.
std::mutex& keptLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// A kept block that holds the bytes without being more than twice as big:
// a small request leaves a big block for the big sort that follows.
void* takeKept(size_t bytes)
{
    std::lock_guard<std::mutex> lock(keptLock());
    for (size_t i = 0; i < kept.size(); ++i) {
        if (!kept[i].block || kept[i].bytes < bytes || kept[i].bytes / 2 > bytes)
            continue;
        void* block = kept[i].block;
        std::move(kept.begin() + static_cast<ptrdiff_t>(i) + 1, kept.end(), kept.begin() + static_cast<ptrdiff_t>(i));
        kept.back() = {};
        return block;
    }
    return nullptr;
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
#ifdef MADV_FREE
    ::madvise(block, roundedUp(bytes, hugePage), MADV_FREE);
#endif
    keptBlock old;
    {
        std::lock_guard<std::mutex> lock(keptLock());
        old = kept.back();
        std::move_backward(kept.begin(), kept.end() - 1, kept.end());
        kept.front() = {block, bytes};
    }
    std::free(old.block);
}
