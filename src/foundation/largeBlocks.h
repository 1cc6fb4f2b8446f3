#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

// A block of memory for a big table or a slab of many objects, freed with
// std::free or freeLargeBlock. It starts on a cache line; a block of at
// least a huge page starts on a huge page and asks the system for huge
// pages: such blocks are read in no order, and with small pages each read
// may cost a page-table walk besides its cache miss. Where the system gives
// no huge pages, the hint changes nothing. Throws std::bad_alloc.
void* allocateLargeBlock(size_t bytes);

// Frees a block allocateLargeBlock gave for these bytes. The last four
// blocks of at least a huge page so freed are kept, each for the next
// request of about what it holds (a kept block handed out for fewer bytes
// still holds all it did), the pages of those the allocator mapped on its
// own left for the system to take back only when it needs them: a big sort
// made after another, which asks for as many blocks of the same sizes, then
// writes where the last one did, rather than wait for the system to map and
// clear fresh pages.
void freeLargeBlock(void* block, size_t bytes) noexcept;

// Frees a block the program has outgrown, as a table that grows frees its
// old one. A block the allocator keeps for its next requests goes back to
// it, where the requests that follow find it; a bigger one, which it would
// hand back to the system, is kept as freeLargeBlock keeps it, for the next
// big request: the first sort of the list of a big station's objects then
// writes where the station's index was before it last grew, rather than
// wait for the system to map and clear fresh pages. Only the last such
// block is kept: the one outgrown before it is handed back.
void freeOutgrownBlock(void* block, size_t bytes) noexcept;

// Has the allocator keep the blocks of up to 32 MB the program frees for
// its next requests, rather than hand each back to the system and then map
// and clear fresh pages for the next: each sort of a big station's list
// makes and drops vectors of many megabytes. Called as the program starts.
void keepFreedBlocksAtHand();

// Asks the system for huge pages under the whole huge pages of a block the
// program is about to fill for the first time, as a vector of many
// megabytes the allocator gave from its heap, where it maps small pages: on
// a virtual machine the first write to each small page traps to the host
// (8 MB of them, the rows of a million registers, 10 ms), to a huge page
// once. A block that holds no whole huge page is left as it is.
void preferHugePages(const void* block, size_t bytes) noexcept;

// Reserves room for count elements in an empty vector, on huge pages where
// it is big enough.
template <class T, class Allocator>
void reserveOnHugePages(std::vector<T, Allocator>& empty, size_t count)
{
    empty.reserve(count);
    preferHugePages(empty.data(), count * sizeof(T));
}

// An allocator of such blocks, for a vector of many elements that is
// filled right after it is made: an element made without a value is left
// unset rather than zeroed, so that making the vector costs no pass of its
// own over the memory.
template <class T>
struct largeBlockAllocator {
    using value_type = T;

    largeBlockAllocator() = default;
    template <class U>
    explicit largeBlockAllocator(const largeBlockAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t n) { return static_cast<T*>(allocateLargeBlock(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { freeLargeBlock(p, n * sizeof(T)); }

    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const largeBlockAllocator&, const largeBlockAllocator&) { return true; }
};
