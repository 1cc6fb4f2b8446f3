#include "foundation/largeBlocks.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t{2} << 20;
constexpr size_t cacheLine = 64;

} // namespace

void* allocateLargeBlock(size_t bytes)
{
    bool huge = bytes >= hugePage;
    // aligned_alloc wants a size that is a multiple of the alignment.
    size_t alignment = huge ? hugePage : cacheLine;
    void* p = std::aligned_alloc(alignment, (bytes + alignment - 1) / alignment * alignment);
    if (!p)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    if (huge)
        ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}
