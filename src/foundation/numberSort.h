#pragma once

#include "foundation/largeBlocks.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Sorts records by a 128-bit number each holds (numberOf(record)), a byte at
// a time from the most significant: each pass counts the records of each
// value of the byte and copies them, in order of the value, to a second
// block as long as theirs, and each run of one value goes on by the next
// byte, back and forth between the two. A sort that compares records reads
// each some twenty times over for a million of them, as each of its passes
// halves the runs; these passes make runs of a 256th, each read in one
// sweep and written to its run's end, so that a list of every register of a
// big station is in order after two or three passes and the small runs
// left sort in the cache. Moving records in place instead sends each to a
// place of its own: for a million records out of the cache, a sort of that
// kind took as long as comparing them did. Records of equal numbers end in
// any order.
namespace numberSort {

namespace detail {

// Runs this short sort by inserting each record in turn: fewer moves than
// a pass over the 256 counts would cost.
constexpr size_t shortRun = 48;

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

// Sorts the count records at from by their bytes from byte on, leaving them
// in other where intoOther, else at from; other has room for as many.
template <class Record, class NumberOf>
void sortFrom(Record* from, Record* other, size_t count, int byte, bool intoOther, const NumberOf& numberOf)
{
    for (;;) {
        if (count <= shortRun || byte == 16) {
            insertEach(from, from + count, numberOf);
            if (intoOther)
                std::move(from, from + count, other);
            return;
        }
        const int shift = 120 - 8 * byte;
        auto valueOf = [&](const Record& record) { return static_cast<unsigned>(numberOf(record) >> shift) & 0xFFu; };
        std::array<size_t, 256> counts{};
        for (size_t i = 0; i < count; ++i)
            ++counts[valueOf(from[i])];
        // Records that all share the byte need no pass.
        if (counts[valueOf(from[0])] == count) {
            ++byte;
            continue;
        }
        std::array<size_t, 257> starts{};
        for (size_t value = 0; value < 256; ++value)
            starts[value + 1] = starts[value] + counts[value];
        std::array<size_t, 256> next{};
        for (size_t value = 0; value < 256; ++value)
            next[value] = starts[value];
        for (size_t i = 0; i < count; ++i)
            other[next[valueOf(from[i])]++] = std::move(from[i]);
        // Each run now lies in other; where the records are to end decides
        // where each run's own sort leaves them.
        for (size_t value = 0; value < 256; ++value) {
            size_t at = starts[value];
            if (counts[value] > 1)
                sortFrom(other + at, from + at, counts[value], byte + 1, !intoOther, numberOf);
            else if (counts[value] == 1 && !intoOther)
                from[at] = std::move(other[at]);
        }
        return;
    }
}

} // namespace detail

template <class Record, class NumberOf>
void sort(Record* begin, Record* end, const NumberOf& numberOf)
{
    auto count = static_cast<size_t>(end - begin);
    if (count < 2)
        return;
    std::vector<Record, largeBlockAllocator<Record>> other(count);
    detail::sortFrom(begin, other.data(), count, 0, false, numberOf);
}

} // namespace numberSort
