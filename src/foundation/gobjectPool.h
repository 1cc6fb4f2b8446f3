#pragma once

#include <cstddef>
#include <vector>

// Memory for the objects a station is made of. A station holds hundreds of
// thousands of them, made one after another by a load and freed all together
// when it is closed; from the general allocator each costs a search of its
// bins, and after a close the sorting of every block the close freed. The
// pool hands out blocks in steps of 16 bytes from big slabs: a freed block
// waits on the list of its size for the next object of that size, and once
// every block is back, the slabs are handed out again from their start, so
// that the next load lays out its objects in the order it reads them.
//
// For one thread only: station objects are made and deleted on the thread
// that runs the editor.
class gobjectPool {
public:
    // Larger blocks come from the general allocator.
    static constexpr size_t largestBlock = 8192;

    gobjectPool() = default;
    ~gobjectPool();
    gobjectPool(const gobjectPool&) = delete;
    gobjectPool& operator=(const gobjectPool&) = delete;

    // Aligned for any object; bytes > 0. Throws std::bad_alloc.
    void* allocate(size_t bytes);
    // A block of this pool with the count it was allocated with.
    void release(void* block, size_t bytes) noexcept;
    // The blocks handed out and not released.
    size_t liveBlocks() const noexcept { return live_; }

private:
    static constexpr size_t granule = 16;
    static constexpr size_t sizeCount = largestBlock / granule;

    struct freeBlock {
        freeBlock* next;
    };
    struct slab {
        char* begin;
        char* end;
    };

    static size_t sizeIndex(size_t bytes) noexcept { return (bytes + granule - 1) / granule - 1; }
    void* carve(size_t bytes);
    void nextSlab();
    void startOver() noexcept;

    freeBlock* free_[sizeCount] = {};
    std::vector<slab> slabs_;
    size_t slab_ = 0;         // the slab being carved
    char* cursor_ = nullptr;  // its first byte not handed out
    char* limit_ = nullptr;
    size_t live_ = 0;
};

// A base whose objects take their memory from one pool that every such
// class shares (plain new and delete under the address sanitizer, so that
// it still sees each object's lifetime). A class must not have two of them
// as bases.
class gpooled {
public:
    static void* operator new(size_t bytes);
    static void operator delete(void* block, size_t bytes) noexcept;
    // False under the address sanitizer.
    static bool pools() noexcept;
};
