#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The positions 0 to count - 1 in the order the things at them lie in
// memory (addressAt(i)), a page of memory at a time, each page's positions
// in their order: the objects of a big station, and the texts each holds,
// read in the order of a list cost the processor a look-up of each one's
// page as well as the read; read page by page they do not. Things spread
// over a vast span of memory keep their order.
template <class AddressAt>
std::vector<uint32_t> positionsInMemoryOrder(size_t count, const AddressAt& addressAt)
{
    // Pages of two megabytes, as the system gives a big program's memory.
    constexpr int pageBits = 21;
    // Things spread over more pages than this keep their order.
    constexpr uint64_t mostPages = uint64_t{1} << 16;
    auto pageOf = [&addressAt](size_t i) { return reinterpret_cast<uintptr_t>(addressAt(i)) >> pageBits; };
    std::vector<uint32_t> positions(count);
    if (count == 0)
        return positions;
    uint64_t first = pageOf(0);
    uint64_t last = first;
    for (size_t i = 1; i < count; ++i) {
        first = std::min<uint64_t>(first, pageOf(i));
        last = std::max<uint64_t>(last, pageOf(i));
    }
    uint64_t pages = last - first + 1;
    if (pages > mostPages) {
        for (size_t i = 0; i < count; ++i)
            positions[i] = static_cast<uint32_t>(i);
        return positions;
    }
    // One count of the things of each page, then each position to its
    // page's place.
    std::vector<uint32_t> starts(pages + 1, 0);
    for (size_t i = 0; i < count; ++i)
        ++starts[pageOf(i) - first + 1];
    for (size_t page = 1; page < starts.size(); ++page)
        starts[page] += starts[page - 1];
    for (size_t i = 0; i < count; ++i)
        positions[starts[pageOf(i) - first]++] = static_cast<uint32_t>(i);
    return positions;
}

// Visits the positions of reading in its order, visit(k, reading[k], what
// fetch gave for it), asking ahead for what each visit reads, so that the
// reads of many overlap rather than each waiting its turn: where the
// holders are given, the place in holders of the holder 64 visits ahead,
// which in memory order lies anywhere in them, and the holder's first two
// cache lines (an object's texts are reached through them) 32 ahead; and
// what fetch(position) asks for, the text past the holder, 16 ahead. What
// fetch gives (where the text lies) is kept for the visit, which then need
// not find it again.
template <class Holders, class Fetch, class Visit>
void visitReadingAhead(const std::vector<uint32_t>& reading, const Holders& holders, const Fetch& fetch,
                       const Visit& visit)
{
    constexpr size_t ahead = 16;
    size_t count = reading.size();
    // fetched[k % ahead] holds what fetch gave for the visit k.
    std::array<decltype(fetch(uint32_t{})), ahead> fetched{};
    for (size_t k = 0; k < std::min(count, ahead); ++k)
        fetched[k] = fetch(reading[k]);
    for (size_t k = 0; k < count; ++k) {
        if (!holders.empty()) {
            if (k + 4 * ahead < count)
                __builtin_prefetch(&holders[reading[k + 4 * ahead]]);
            if (k + 2 * ahead < count) {
                const auto* holder = static_cast<const char*>(static_cast<const void*>(holders[reading[k + 2 * ahead]]));
                __builtin_prefetch(holder);
                __builtin_prefetch(holder + 64);
            }
        }
        auto visited = fetched[k % ahead];
        if (k + ahead < count)
            fetched[k % ahead] = fetch(reading[k + ahead]);
        visit(k, reading[k], visited);
    }
}
