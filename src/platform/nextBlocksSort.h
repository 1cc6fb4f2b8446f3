#pragma once

#include "foundation/numberSort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// Sorts a run of a sort's keys that are alike in all their numbers hold by
// what their texts hold next, sixteen characters at a time: each key's next
// block (the ranks of those characters, one byte each, the first the most
// significant, 0 past the text's end) is made from its text, the run
// sorted by the blocks, and each run of equal blocks whose texts go on
// sorted again by the blocks after them, until none is left: a string sort
// whose cost follows the characters that tell the texts apart, where a sort
// that compares them reads both texts from their start at each of its n
// log n comparisons. The names of a plant share long starts
// ("SITE03.NORTH_BASIN.LINE07.PUMP0142..."), thousands of them alike in
// their first 24 characters, and differ past them.
//
// Each text is found once, by its key, and then read where it lies, a
// block at a time, the texts of a block asked for ahead of their turn.
// Keys whose texts end alike, all their blocks equal, are left to the
// order of their texts' other levels (accents, case): leafOrder(a, b, text
// of a, text of b), -1, 0 or 1, and those it finds equal, or whose texts
// are the same bytes, to their indices. ties, where given, gets from
// tiesFrom on whether each key's text equals the one before it's. Text:
// what textOf gives.
template <class Key, class Text>
class nextBlocksSort {
public:
    using block = unsigned __int128;

    // textOf(key): its text; fetch(key, step): asks ahead for what reading
    // it reads, in fetchSteps steps; blockAt(key, text, place): the block
    // of the text from place on; indexOf(key): its index; sameText(a, b):
    // whether two texts are the same bytes.
    template <int fetchSteps, class Iterator, class TextOf, class Fetch, class BlockAt, class LeafOrder, class IndexOf,
              class SameText>
    void sort(Iterator from, Iterator to, int32_t place, const TextOf& textOf, const Fetch& fetch,
              const BlockAt& blockAt, const LeafOrder& leafOrder, const IndexOf& indexOf, const SameText& sameText,
              std::vector<bool>* ties, size_t tiesFrom)
    {
        const auto count = static_cast<size_t>(to - from);
        keys_.assign(from, to);
        gather<fetchSteps>(place, textOf, fetch, blockAt, indexOf);
        equal_.assign(count, false);
        pending_.clear();
        split({0, count, place}, leafOrder, sameText);
        while (!pending_.empty()) {
            range next = pending_.back();
            pending_.pop_back();
            makeBlocks(next, blockAt);
            split(next, leafOrder, sameText);
        }
        for (size_t k = 0; k < count; ++k) {
            from[static_cast<ptrdiff_t>(k)] = keys_[records_[k].slot];
            if (ties)
                (*ties)[tiesFrom + k] = equal_[k];
        }
    }

private:
    static constexpr int32_t blockCharacters = 16;

    // Each key's next block, its text, its index, and its place in the
    // run, by which its key is found: the text is read where it lies, with
    // no look elsewhere first.
    struct record {
        block next;
        Text text;
        uint32_t index;
        uint32_t slot;
    };
    struct range {
        size_t begin;
        size_t end;
        int32_t place;
    };

    static const char* bytesOf(const Text& text)
    {
        if constexpr (std::is_pointer_v<Text>)
            return reinterpret_cast<const char*>(text);
        else
            return text.data();
    }

    static void fetchFrom(const Text& text, int32_t place)
    {
        if (const char* bytes = bytesOf(text))
            __builtin_prefetch(bytes + place);
    }

    static block numberOf(const record& r) { return r.next; }

    // Each key's record and first block, what finding its text reads asked
    // for ahead of its turn: a step of each key further ahead than the next
    // one, which needs it to find where to read, but the last, the text
    // itself, which textOf finds and whose bytes are asked for as far ahead
    // of where they are read.
    template <int fetchSteps, class TextOf, class Fetch, class BlockAt, class IndexOf>
    void gather(int32_t place, const TextOf& textOf, const Fetch& fetch, const BlockAt& blockAt,
                const IndexOf& indexOf)
    {
        constexpr size_t ahead = 32;
        const size_t count = keys_.size();
        records_.resize(count);
        for (size_t k = 0; k < count; ++k) {
            for (int step = 0; step + 1 < fetchSteps; ++step) {
                size_t at = k + ahead * static_cast<size_t>(fetchSteps - 1 - step);
                if (at < count)
                    fetch(keys_[at], step);
            }
            records_[k] = {0, textOf(keys_[k]), indexOf(keys_[k]), static_cast<uint32_t>(k)};
            fetchFrom(records_[k].text, place);
            if (k >= ahead) {
                record& made = records_[k - ahead];
                made.next = blockAt(keys_[made.slot], made.text, place);
            }
        }
        for (size_t k = count > ahead ? count - ahead : 0; k < count; ++k)
            records_[k].next = blockAt(keys_[records_[k].slot], records_[k].text, place);
    }

    template <class BlockAt>
    void makeBlocks(const range& r, const BlockAt& blockAt)
    {
        constexpr size_t ahead = 16;
        for (size_t k = r.begin; k < r.end; ++k) {
            if (k + ahead < r.end)
                fetchFrom(records_[k + ahead].text, r.place);
            record& at = records_[k];
            at.next = blockAt(keys_[at.slot], at.text, r.place);
        }
    }

    // Sorts the range by its blocks and puts each run of equal ones whose
    // texts go on past them to be sorted by the next, each other by its
    // other levels.
    template <class LeafOrder, class SameText>
    void split(const range& r, const LeafOrder& leafOrder, const SameText& sameText)
    {
        // A short range sorts by comparing its records, sooner than by the
        // passes and the second block of a sort by their bytes.
        constexpr size_t shortRange = 256;
        auto begin = records_.begin() + static_cast<ptrdiff_t>(r.begin);
        auto end = records_.begin() + static_cast<ptrdiff_t>(r.end);
        if (r.end - r.begin < shortRange)
            std::sort(begin, end, [](const record& a, const record& b) { return a.next < b.next; });
        else
            numberSort::sort(std::to_address(begin), std::to_address(end), &numberOf);
        for (size_t first = r.begin; first < r.end;) {
            size_t past = first + 1;
            while (past < r.end && records_[past].next == records_[first].next)
                ++past;
            if (past - first > 1) {
                // A block whose last character is past the text's end holds
                // the rest of each text of its run.
                if ((records_[first].next & 0xFFu) != 0)
                    pending_.push_back({first, past, r.place + blockCharacters});
                else
                    sortLeaf(first, past, leafOrder, sameText);
            }
            first = past;
        }
    }

    // Keys whose texts' blocks are all equal, by their other levels, then
    // by index; where all their texts are the same bytes, by index alone.
    template <class LeafOrder, class SameText>
    void sortLeaf(size_t first, size_t past, const LeafOrder& leafOrder, const SameText& sameText)
    {
        auto begin = records_.begin() + static_cast<ptrdiff_t>(first);
        auto end = records_.begin() + static_cast<ptrdiff_t>(past);
        bool same = std::all_of(begin + 1, end, [&](const record& r) { return sameText(r.text, begin->text); });
        if (same) {
            std::sort(begin, end, [](const record& a, const record& b) { return a.index < b.index; });
            std::fill(equal_.begin() + static_cast<ptrdiff_t>(first) + 1, equal_.begin() + static_cast<ptrdiff_t>(past),
                      true);
            return;
        }
        auto order = [&](const record& a, const record& b) {
            return leafOrder(keys_[a.slot], keys_[b.slot], a.text, b.text);
        };
        std::sort(begin, end, [&](const record& a, const record& b) {
            int byLevels = order(a, b);
            return byLevels != 0 ? byLevels < 0 : a.index < b.index;
        });
        for (size_t k = first + 1; k < past; ++k)
            equal_[k] = order(records_[k - 1], records_[k]) == 0;
    }

    // The run's keys, by their places in it.
    std::vector<Key> keys_;
    std::vector<record> records_;
    std::vector<bool> equal_;
    std::vector<range> pending_;
};
