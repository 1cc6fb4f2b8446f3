#include "foundation/largeBlocks.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t{2} << 20;
constexpr size_t cacheLine = 64;

size_t roundedUp(size_t bytes, size_t alignment) { return (bytes + alignment - 1) / alignment * alignment; }

// The last huge block freed, with the bytes it was asked for.
struct keptBlock {
    void* block = nullptr;
    size_t bytes = 0;
};

keptBlock kept;

// Never destroyed: a table held by a static may be freed as the program ends.
std::mutex& keptLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// The kept block where it holds the bytes without being more than twice as
// big: a small request leaves a big block for the big sort that follows.
void* takeKept(size_t bytes)
{
    std::lock_guard<std::mutex> lock(keptLock());
    if (!kept.block || kept.bytes < bytes || kept.bytes / 2 > bytes)
        return nullptr;
    return std::exchange(kept, {}).block;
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
        old = std::exchange(kept, {block, bytes});
    }
    std::free(old.block);
}
