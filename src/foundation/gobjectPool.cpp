#include "foundation/gobjectPool.h"

#include "foundation/largeBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

// Slabs double from the first to the largest: a process with few objects
// holds one small slab.
constexpr size_t firstSlab = size_t{256} << 10;
constexpr size_t largestSlab = size_t{8} << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pooling = false;
#else
constexpr bool pooling = true;
#endif
#else
constexpr bool pooling = true;
#endif

// Never destroyed: station objects held by static tables are deleted when
// the program ends, in no order with the statics of this file.
gobjectPool& sharedPool()
{
    static gobjectPool* pool = new gobjectPool;
    return *pool;
}

} // namespace

gobjectPool::~gobjectPool()
{
    for (const slab& s : slabs_)
        std::free(s.begin);
}

void* gobjectPool::allocate(size_t bytes)
{
    if (bytes > largestBlock)
        return ::operator new(bytes);
    size_t index = sizeIndex(bytes);
    void* block = free_[index];
    if (block)
        free_[index] = free_[index]->next;
    else
        block = carve((index + 1) * granule);
    ++live_;
    return block;
}

void gobjectPool::release(void* block, size_t bytes) noexcept
{
    if (bytes > largestBlock) {
        ::operator delete(block);
        return;
    }
    if (--live_ == 0) {
        startOver();
        return;
    }
    auto* freed = static_cast<freeBlock*>(block);
    size_t index = sizeIndex(bytes);
    freed->next = free_[index];
    free_[index] = freed;
}

void* gobjectPool::carve(size_t bytes)
{
    if (static_cast<size_t>(limit_ - cursor_) < bytes)
        nextSlab();
    void* block = cursor_;
    cursor_ += bytes;
    return block;
}

// The end of the slab left, too short for the block, stays unused.
void gobjectPool::nextSlab()
{
    if (!slabs_.empty() && slab_ + 1 < slabs_.size()) {
        ++slab_;
    } else {
        size_t size = slabs_.empty() ? firstSlab
                                     : std::min(largestSlab, 2 * static_cast<size_t>(slabs_.back().end -
                                                                                      slabs_.back().begin));
        slabs_.reserve(slabs_.size() + 1);
        auto* begin = static_cast<char*>(allocateLargeBlock(size));
        slabs_.push_back({begin, begin + size});
        slab_ = slabs_.size() - 1;
    }
    cursor_ = slabs_[slab_].begin;
    limit_ = slabs_[slab_].end;
}

// Every block is back: the lists are dropped and the slabs carved again
// from the first.
void gobjectPool::startOver() noexcept
{
    std::fill(std::begin(free_), std::end(free_), nullptr);
    slab_ = 0;
    cursor_ = slabs_.empty() ? nullptr : slabs_[0].begin;
    limit_ = slabs_.empty() ? nullptr : slabs_[0].end;
}

bool gpooled::pools() noexcept { return pooling; }

void* gpooled::operator new(size_t bytes)
{
    if constexpr (!pooling)
        return ::operator new(bytes);
    return sharedPool().allocate(bytes);
}

void gpooled::operator delete(void* block, size_t bytes) noexcept
{
    if constexpr (!pooling) {
        ::operator delete(block);
        return;
    }
    sharedPool().release(block, bytes);
}
