#pragma once

#include <cstddef>

// A block of memory for a big table or a slab of many objects, freed with
// std::free. It starts on a cache line; a block of at least a huge page
// starts on a huge page and asks the system for huge pages: such blocks are
// read in no order, and with small pages each read may cost a page-table walk
// besides its cache miss. Where the system gives no huge pages, the hint
// changes nothing. Throws std::bad_alloc.
void* allocateLargeBlock(size_t bytes);
