#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

// Sorts records by a 128-bit number each holds (numberOf(record)), a byte at
// a time from the most significant: each pass counts the records of each
// value of the byte and moves them, in place, into the run of their value,
// and each run goes on by the next byte. A sort that compares records reads
// each some twenty times over for a million of them, as each of its passes
// halves the runs; these passes make runs of a 256th, so that a list of
// every register of a big station is in order after two or three passes
// and the small runs left sort in the cache. Records of equal numbers end in
// any order.
namespace numberSort {

namespace detail {

// Runs this short sort by inserting each record in turn: fewer moves than
// a pass over the 256 counts would cost.
constexpr std::ptrdiff_t shortRun = 32;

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

template <class Record, class NumberOf>
void sortFrom(Record* begin, Record* end, int byte, const NumberOf& numberOf)
{
    for (;;) {
        if (end - begin <= shortRun || byte == 16) {
            insertEach(begin, end, numberOf);
            return;
        }
        const int shift = 120 - 8 * byte;
        auto valueOf = [&](const Record& record) { return static_cast<unsigned>(numberOf(record) >> shift) & 0xFFu; };
        std::array<size_t, 256> counts{};
        for (const Record* r = begin; r != end; ++r)
            ++counts[valueOf(*r)];
        // Records that all share the byte need no pass.
        if (counts[valueOf(*begin)] == static_cast<size_t>(end - begin)) {
            ++byte;
            continue;
        }
        std::array<size_t, 257> starts{};
        for (size_t value = 0; value < 256; ++value)
            starts[value + 1] = starts[value] + counts[value];
        std::array<size_t, 256> next{};
        for (size_t value = 0; value < 256; ++value)
            next[value] = starts[value];
        // Each record out of its run goes to the next free place of its
        // own, taking the one there on to its run in turn.
        for (unsigned value = 0; value < 256; ++value) {
            while (next[value] < starts[value + 1]) {
                Record moving = std::move(begin[next[value]]);
                unsigned its = valueOf(moving);
                while (its != value) {
                    std::swap(moving, begin[next[its]++]);
                    its = valueOf(moving);
                }
                begin[next[value]++] = std::move(moving);
            }
        }
        for (size_t value = 0; value < 256; ++value) {
            if (counts[value] > 1)
                sortFrom(begin + starts[value], begin + starts[value + 1], byte + 1, numberOf);
        }
        return;
    }
}

} // namespace detail

template <class Record, class NumberOf>
void sort(Record* begin, Record* end, const NumberOf& numberOf)
{
    if (end - begin > 1)
        detail::sortFrom(begin, end, 0, numberOf);
}

} // namespace numberSort
