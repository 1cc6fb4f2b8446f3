#pragma once

#include "foundation/largeBlocks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Sorts records by a 128-bit number each holds (numberOf(record)), a byte at
// a time from the most significant: each pass counts the records of each
// value of the byte and copies them, in order of the value, to a second
// block, and each run of one value goes on by the next byte, back and forth
// between the two. A sort that compares records reads each some twenty
// times over for a million of them, as each of its passes halves the runs;
// these passes make runs of a 256th, each read in one sweep and written to
// its run's end, so that a list of every register of a big station is in
// order after two or three passes and the small runs left sort in the
// cache. Moving records in place instead sends each to a place of its own:
// for a million records out of the cache, a sort of that kind took as long
// as comparing them did. But a second block as long as a million records
// is memory the program has mostly never touched, and the system must map
// and clear each page of it at its first write (on a virtual machine, a
// trap to the host besides), which costs as much as the sort; so the second
// block has a room of a few megabytes, and a run longer than it is split by
// its next byte in place, each record moved to the next free place of its
// value's run and the one it displaces on in turn, which for the one or two
// passes over such runs costs less than that memory. A run that fits the
// second block and is long sorts by the high half of its numbers from the
// least significant 16 bits instead, in four passes whatever bytes its
// records share, and then by the low half. Records of equal numbers end in
// any order.
namespace numberSort {

namespace detail {

// Runs this short sort by inserting each record in turn: fewer moves than
// a pass over the 256 counts would cost.
constexpr size_t shortRun = 48;

// Runs this long that still differ in their high halves sort by those halves
// 16 bits at a time (sortByHalves): a shorter one costs less by bytes than
// the 65,536 counts of each such pass.
constexpr size_t halvesFrom = size_t{1} << 14;

template <class Record, class NumberOf>
void insertEach(Record* begin, Record* end, const NumberOf& numberOf)
{
    for (Record* next = begin + 1; next < end; ++next) {
        Record moving = std::move(*next);
        auto number = numberOf(moving);
        Record* at = next;
        for (; at > begin && number < numberOf(*(at - 1)); --at)
            *at = std::move(*(at - 1));
        *at = std::move(moving);
    }
}

// The value of the record's byte, the first the most significant.
template <class Record, class NumberOf>
unsigned valueAt(const Record& record, int byte, const NumberOf& numberOf)
{
    auto number = numberOf(record);
    int shift = 120 - 8 * byte;
    auto half = shift >= 64 ? static_cast<uint64_t>(number >> 64) : static_cast<uint64_t>(number);
    return static_cast<unsigned>(half >> (shift & 63)) & 0xFFu;
}

// Counts the count records by the value of their byte: false where they
// all share it, else true, with where the run of each of its values starts
// once they are split by it (starts[256] is count).
template <class Record, class NumberOf>
bool splits(const Record* from, size_t count, int byte, std::array<size_t, 257>& starts, const NumberOf& numberOf)
{
    std::array<size_t, 256> counts{};
    for (size_t i = 0; i < count; ++i)
        ++counts[valueAt(from[i], byte, numberOf)];
    if (counts[valueAt(from[0], byte, numberOf)] == count)
        return false;
    starts[0] = 0;
    for (size_t value = 0; value < 256; ++value)
        starts[value + 1] = starts[value] + counts[value];
    return true;
}

// The first byte from byte on in which some of the count records differ
// from the first, 16 where they differ in none: one pass finds it, where a
// count of each byte they share would take a pass of its own, and the many
// equal texts of a big station share every byte.
template <class Record, class NumberOf>
int firstDiffering(const Record* from, size_t count, int byte, const NumberOf& numberOf)
{
    auto first = numberOf(from[0]);
    decltype(first) differing = 0;
    for (size_t i = 1; i < count; ++i)
        differing |= numberOf(from[i]) ^ first;
    while (byte < 16 && ((differing >> (120 - 8 * byte)) & 0xFFu) == 0)
        ++byte;
    return byte;
}

// The first byte from byte on whose value the count records do not all
// share, 16 where they share every one, and where the run of each of its
// values starts once they are split by it (starts[256] is count): records
// that all share a byte need no pass over it. Most runs split by their
// next byte, so it is counted first.
template <class Record, class NumberOf>
int firstSplit(const Record* from, size_t count, int byte, std::array<size_t, 257>& starts, const NumberOf& numberOf)
{
    if (byte >= 16 || splits(from, count, byte, starts, numberOf))
        return byte;
    byte = firstDiffering(from, count, byte + 1, numberOf);
    if (byte < 16)
        splits(from, count, byte, starts, numberOf);
    return byte;
}

// Whether the count records, more than limit of them, are to be split by
// a byte from byte on: byte and starts then tell which byte and where its
// values' runs start (firstSplit). Fewer, or alike in every byte left, they
// are not.
template <class Record, class NumberOf>
bool splitBy(const Record* from, size_t count, size_t limit, int& byte, std::array<size_t, 257>& starts,
             const NumberOf& numberOf)
{
    if (count <= limit)
        return false;
    byte = firstSplit(from, count, byte, starts, numberOf);
    return byte < 16;
}

// Sorts the count records at from by their bytes from byte on, leaving them
// in other where intoOther, else at from; other has room for as many.
template <class Record, class NumberOf>
void sortFrom(Record* from, Record* other, size_t count, int byte, bool intoOther, const NumberOf& numberOf)
{
    std::array<size_t, 257> starts;
    if (!splitBy(from, count, shortRun, byte, starts, numberOf)) {
        insertEach(from, from + count, numberOf);
        if (intoOther)
            std::move(from, from + count, other);
        return;
    }
    std::array<size_t, 256> next;
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    for (size_t i = 0; i < count; ++i)
        other[next[valueAt(from[i], byte, numberOf)]++] = std::move(from[i]);
    // Each run now lies in other; where the records are to end decides
    // where each run's own sort leaves them.
    for (size_t value = 0; value < 256; ++value) {
        size_t at = starts[value];
        size_t length = starts[value + 1] - at;
        if (length > 1)
            sortFrom(other + at, from + at, length, byte + 1, !intoOther, numberOf);
        else if (length == 1 && !intoOther)
            from[at] = std::move(other[at]);
    }
}

template <class Record, class NumberOf>
void sortByHalves(Record* from, Record* other, size_t count, const NumberOf& numberOf);

// Sorts the count records at from by their bytes from byte on, leaving them
// at from: runs longer than room are split in place, the others sorted
// through other, which has room for room records.
template <class Record, class NumberOf>
void sortThrough(Record* from, Record* other, size_t room, size_t count, int byte, const NumberOf& numberOf)
{
    std::array<size_t, 257> starts;
    if (!splitBy(from, count, room, byte, starts, numberOf)) {
        if (byte < 8 && count >= halvesFrom && count <= UINT32_MAX)
            sortByHalves(from, other, count, numberOf);
        else
            sortFrom(from, other, count, byte, false, numberOf);
        return;
    }
    // next[value]: the first place of the value's run not yet holding a
    // record of that value.
    std::array<size_t, 256> next;
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    for (unsigned value = 0; value < 256; ++value) {
        while (next[value] < starts[value + 1]) {
            unsigned at = valueAt(from[next[value]], byte, numberOf);
            if (at == value) {
                ++next[value];
                continue;
            }
            Record moving = std::move(from[next[value]]);
            do {
                std::swap(moving, from[next[at]++]);
                at = valueAt(moving, byte, numberOf);
            } while (at != value);
            from[next[value]++] = std::move(moving);
        }
    }
    for (size_t value = 0; value < 256; ++value) {
        size_t length = starts[value + 1] - starts[value];
        if (length > 1)
            sortThrough(from + starts[value], other, room, length, byte + 1, numberOf);
    }
}

// The value of the number's high half in its digit-th 16 bits, the first
// the least significant.
template <class Record, class NumberOf>
unsigned highDigit(const Record& record, int digit, const NumberOf& numberOf)
{
    return static_cast<unsigned>(static_cast<uint64_t>(numberOf(record) >> 64) >> (16 * digit)) & 0xFFFFu;
}

// Sorts the count records at from by their numbers' high halves, 16 bits
// at a time from the least significant, each pass copying them all, in
// order of the digit and as they lay within one value, to the other block
// and the next back: four passes, whatever the numbers share, where a
// sort from the most significant byte spends a pass on each byte a run's
// numbers share, and the names of a big station share many, as words of
// a small vocabulary do. Each run of equal high halves then sorts by its
// low half. other has room for count records.
template <class Record, class NumberOf>
void sortByHalves(Record* from, Record* other, size_t count, const NumberOf& numberOf)
{
    constexpr int digits = 4;
    constexpr size_t values = size_t{1} << 16;
    std::vector<uint32_t> counts(digits * values);
    for (size_t i = 0; i < count; ++i) {
        for (int digit = 0; digit < digits; ++digit)
            ++counts[digit * values + highDigit(from[i], digit, numberOf)];
    }
    Record* source = from;
    Record* target = other;
    for (int digit = 0; digit < digits; ++digit) {
        uint32_t* next = counts.data() + digit * values;
        // Records that all share the digit keep their order without a pass.
        if (next[highDigit(source[0], digit, numberOf)] == count)
            continue;
        uint32_t start = 0;
        for (size_t value = 0; value < values; ++value)
            start += std::exchange(next[value], start);
        for (size_t i = 0; i < count; ++i)
            target[next[highDigit(source[i], digit, numberOf)]++] = std::move(source[i]);
        std::swap(source, target);
    }
    if (source != from)
        std::move(source, source + count, from);
    auto high = [&numberOf](const Record& record) { return static_cast<uint64_t>(numberOf(record) >> 64); };
    for (size_t at = 0; at < count;) {
        size_t past = at + 1;
        while (past < count && high(from[past]) == high(from[at]))
            ++past;
        if (past - at > 1)
            sortThrough(from + at, other, count, past - at, 8, numberOf);
        at = past;
    }
}

} // namespace detail

// The second block's room, in bytes: big runs are split in place down to
// runs this long, which then sort within the processor's last cache. A
// pass in place over a longer run waits on memory for most records it
// moves: the tags of three million registers, whose first letters split
// them into runs of some 250,000, took a pass more for most of them at
// half this room, and their sort a tenth longer.
constexpr size_t roomBytes = size_t{8} << 20;

template <class Record, class NumberOf>
void sort(Record* begin, Record* end, const NumberOf& numberOf, size_t room = roomBytes / sizeof(Record))
{
    auto count = static_cast<size_t>(end - begin);
    if (count < 2)
        return;
    room = std::clamp(room, size_t{1}, count);
    std::vector<Record, largeBlockAllocator<Record>> other(room);
    detail::sortThrough(begin, other.data(), room, count, 0, numberOf);
}

} // namespace numberSort
