#pragma once

#include "foundation/largeBlocks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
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

// Things of one page of memory are read together, wherever each lies in
// the page: the order objects are read in tells pages apart, not places.
constexpr int readingPageBits = 12;

// A thing and its position, as inAddressOrder places it.
struct placedThing {
    const void* address;
    uint32_t position;
};

// Things as inAddressOrder places them. They are sorted back and forth
// between the two halves of one block, which, freed, then serves a sort's
// block of twice their size as one: a big sort after a first one asks
// for no fresh memory.
class placedThings {
public:
    explicit placedThings(size_t count) : block_(2 * count), count_(count) {}

    size_t size() const { return count_; }
    const placedThing& operator[](size_t i) const { return block_[first_ + i]; }
    const placedThing* begin() const { return block_.data() + first_; }
    const placedThing* end() const { return begin() + count_; }

    // The block's first or second half, to be sorted through; the things
    // are those of the one last held.
    placedThing* half(bool second) { return block_.data() + (second ? count_ : 0); }
    void hold(const placedThing* half) { first_ = static_cast<size_t>(half - block_.data()); }

private:
    std::vector<placedThing, largeBlockAllocator<placedThing>> block_;
    size_t count_;
    size_t first_ = 0;
};

// The things at positions 0 to count - 1 (addressAt(i)) with their
// positions, in the order of their addresses from the bit fromBit up, things
// within one span of 2^fromBit bytes in the order of their positions: read
// in that order, the objects of a big station and the texts each holds,
// made one after the other as the station was read, stream from memory
// rather than each waiting for its own read, a page's objects read
// together wherever each lies in the page. Sorted a digit of the addresses
// at a time from the lowest bit that differs, each pass a sweep that reads
// and writes the things in order, all passes counted in one sweep before
// them: as few passes as digits of at most 11 bits allow, the bits shared
// out evenly among them. The objects of a station of three million
// registers, whose pages differ in 18 bits and whose addresses in 25, take
// two and three passes of 9 bits, where bytes would take three and four,
// the last for a bit or two.
template <class AddressAt>
placedThings inAddressOrder(size_t count, const AddressAt& addressAt, int fromBit = 0)
{
    placedThings placed(count);
    placedThing* things = placed.half(false);
    uintptr_t lowest = UINTPTR_MAX;
    for (size_t i = 0; i < count; ++i) {
        const void* address = addressAt(i);
        things[i] = {address, static_cast<uint32_t>(i)};
        lowest = std::min(lowest, reinterpret_cast<uintptr_t>(address));
    }
    // Spans counted from the lowest one's start, so that each is a page
    // where fromBit is a page's, whatever place in it the lowest thing has.
    lowest &= ~((uintptr_t{1} << fromBit) - 1);
    uintptr_t apart = 0;
    for (size_t i = 0; i < count; ++i)
        apart |= reinterpret_cast<uintptr_t>(things[i].address) - lowest;
    apart >>= fromBit;
    if (apart == 0)
        return placed;
    // Bits below the lowest that differs are the things' common alignment.
    int shift = fromBit + std::countr_zero(apart);
    constexpr int widest = 11;
    int bits = std::bit_width(apart >> std::countr_zero(apart));
    int passes = (bits + widest - 1) / widest;
    int width = (bits + passes - 1) / passes;
    uintptr_t digits = uintptr_t{1} << width;
    auto digitOf = [&](const placedThing& thing, int pass) {
        return ((reinterpret_cast<uintptr_t>(thing.address) - lowest) >> (shift + width * pass)) & (digits - 1);
    };
    std::vector<std::vector<uint32_t>> starts(static_cast<size_t>(passes), std::vector<uint32_t>(digits));
    for (size_t i = 0; i < count; ++i)
        for (int pass = 0; pass < passes; ++pass)
            ++starts[static_cast<size_t>(pass)][digitOf(things[i], pass)];
    placedThing* other = placed.half(true);
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<uint32_t>& next = starts[static_cast<size_t>(pass)];
        uint32_t before = 0;
        for (uint32_t& at : next)
            before += std::exchange(at, before);
        for (size_t i = 0; i < count; ++i)
            other[next[digitOf(things[i], pass)]++] = things[i];
        std::swap(things, other);
    }
    placed.hold(things);
    return placed;
}

// Visits the things in the order placed holds them (placed.size() of them,
// placed[k] a placedThing), visit(k, position, what fetch(address) gave),
// asking ahead for what each visit reads so that the reads of many
// overlap: a thing's first two cache lines (an object's texts are reached
// through them) 32 visits ahead, and what fetch asks for, the text past the
// thing, 16 ahead. What fetch gives is kept for the visit, which then need
// not find it again.
template <class Placed, class Fetch, class Visit>
void visitPlacedAhead(const Placed& placed, const Fetch& fetch, const Visit& visit)
{
    constexpr size_t ahead = 16;
    size_t count = placed.size();
    std::array<decltype(fetch(static_cast<const void*>(nullptr))), ahead> fetched{};
    for (size_t k = 0; k < std::min(count, ahead); ++k)
        fetched[k] = fetch(placed[k].address);
    for (size_t k = 0; k < count; ++k) {
        if (k + 2 * ahead < count) {
            const auto* thing = static_cast<const char*>(placed[k + 2 * ahead].address);
            __builtin_prefetch(thing);
            __builtin_prefetch(thing + 64);
        }
        auto visited = fetched[k % ahead];
        if (k + ahead < count)
            fetched[k % ahead] = fetch(placed[k + ahead].address);
        visit(k, placed[k].position, visited);
    }
}

// Whether the things at positions 0 to count - 1 (addressAt(i)) lie in
// memory a page after another already, up or down, but for a step back now
// and then, as a big station's objects gathered in the order they were
// read do: read as they stand, they stream from memory as they would in
// address order. Things in no such order show it within their first few
// thousand, or by entering many more pages than they span.
template <class AddressAt>
bool pagesInOrder(size_t count, const AddressAt& addressAt)
{
    constexpr size_t firstLook = 4096;
    auto pageOf = [&addressAt](size_t i) { return reinterpret_cast<uintptr_t>(addressAt(i)) >> readingPageBits; };
    size_t up = 0;
    size_t down = 0;
    uintptr_t lowest = count ? pageOf(0) : 0;
    uintptr_t highest = lowest;
    // Of the things looked at, at most one in 64 steps to a page against
    // the way most go.
    auto alongOneWay = [&](size_t looked) { return std::min(up, down) * 64 <= looked; };
    for (size_t i = 1; i < count; ++i) {
        uintptr_t before = pageOf(i - 1);
        uintptr_t now = pageOf(i);
        up += now > before ? 1 : 0;
        down += now < before ? 1 : 0;
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        if (i == firstLook && !alongOneWay(i))
            return false;
    }
    // Each page entered about once: the things of a shuffled station's
    // file, gathered in the tables' order, sweep down the same pages again
    // and again, a page for nearly every thing, and wait on memory at each.
    return alongOneWay(count) && up + down <= 2 * (highest - lowest + 1);
}

// The things at positions 0 to count - 1 as they stand, for
// visitPlacedAhead.
template <class AddressAt>
class thingsAsTheyStand {
public:
    thingsAsTheyStand(size_t count, const AddressAt& addressAt) : count_(count), addressAt_(addressAt) {}
    size_t size() const { return count_; }
    placedThing operator[](size_t i) const { return {addressAt_(i), static_cast<uint32_t>(i)}; }

private:
    size_t count_;
    const AddressAt& addressAt_;
};

// Visits the things at positions 0 to count - 1 (addressAt(i)) a page of
// memory at a time, as visitPlacedAhead does those inAddressOrder places:
// things that lie a page after another already are visited as they stand,
// without the block that ordering them takes, as big as a sort's
// keys, on fresh pages the first time a big list is sorted.
template <class AddressAt, class Fetch, class Visit>
void visitInMemoryOrder(size_t count, const AddressAt& addressAt, const Fetch& fetch, const Visit& visit)
{
    if (pagesInOrder(count, addressAt))
        visitPlacedAhead(thingsAsTheyStand<AddressAt>(count, addressAt), fetch, visit);
    else
        visitPlacedAhead(inAddressOrder(count, addressAt, readingPageBits), fetch, visit);
}
