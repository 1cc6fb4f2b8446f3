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
    // of the text from place on; indexOf(key): its index; alike: whether
    // two texts are the same bytes (alike.same(a, b)), and a hash of a
    // text's bytes (alike.hash(text)).
    template <int fetchSteps, class Iterator, class TextOf, class Fetch, class BlockAt, class LeafOrder, class IndexOf,
              class Alike>
    void sort(Iterator from, Iterator to, int32_t place, const TextOf& textOf, const Fetch& fetch,
              const BlockAt& blockAt, const LeafOrder& leafOrder, const IndexOf& indexOf, const Alike& alike,
              std::vector<bool>* ties, size_t tiesFrom)
    {
        const auto count = static_cast<size_t>(to - from);
        keys_.assign(from, to);
        gather<fetchSteps>(place, textOf, fetch, blockAt, indexOf);
        equal_.assign(count, false);
        pending_.clear();
        split({0, count, place}, leafOrder, alike);
        while (!pending_.empty()) {
            range next = pending_.back();
            pending_.pop_back();
            makeBlocks(next, blockAt);
            split(next, leafOrder, alike);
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
    template <class LeafOrder, class Alike>
    void split(const range& r, const LeafOrder& leafOrder, const Alike& alike)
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
                    sortLeaf(first, past, leafOrder, alike);
            }
            first = past;
        }
    }

    // Keys whose texts' blocks are all equal, by their other levels, then
    // by index; where all their texts are the same bytes, by index alone.
    // A long run's texts, which mostly are a few distinct ones (a title and
    // the same in other cases, thousands of times over), are told apart by
    // their hashes first, and only the distinct ones ordered by their other
    // levels.
    template <class LeafOrder, class Alike>
    void sortLeaf(size_t first, size_t past, const LeafOrder& leafOrder, const Alike& alike)
    {
        auto begin = records_.begin() + static_cast<ptrdiff_t>(first);
        auto end = records_.begin() + static_cast<ptrdiff_t>(past);
        bool same = std::all_of(begin + 1, end, [&](const record& r) { return alike.same(r.text, begin->text); });
        if (same) {
            std::sort(begin, end, [](const record& a, const record& b) { return a.index < b.index; });
            std::fill(equal_.begin() + static_cast<ptrdiff_t>(first) + 1, equal_.begin() + static_cast<ptrdiff_t>(past),
                      true);
            return;
        }
        auto order = [&](const record& a, const record& b) {
            return leafOrder(keys_[a.slot], keys_[b.slot], a.text, b.text);
        };
        constexpr size_t manyKeys = 16;
        if (past - first < manyKeys || !sortByDistinctTexts(first, past, order, alike)) {
            std::sort(begin, end, [&](const record& a, const record& b) {
                int byLevels = order(a, b);
                return byLevels != 0 ? byLevels < 0 : a.index < b.index;
            });
        }
        for (size_t k = first + 1; k < past; ++k)
            equal_[k] = order(records_[k - 1], records_[k]) == 0;
    }

    // The same by the run's distinct texts: false, the order of the run
    // left to be made, where two distinct texts share a hash. Each record's
    // block, read no more, holds first its text's hash and then its text's
    // place among the distinct ones, over its index.
    template <class Order, class Alike>
    bool sortByDistinctTexts(size_t first, size_t past, const Order& order, const Alike& alike)
    {
        auto begin = records_.begin() + static_cast<ptrdiff_t>(first);
        auto end = records_.begin() + static_cast<ptrdiff_t>(past);
        auto withIndex = [](const record& r, uint64_t high) {
            return (static_cast<block>(high) << 64) | (uint64_t{r.index} << 32) | r.slot;
        };
        for (auto r = begin; r != end; ++r)
            r->next = withIndex(*r, alike.hash(r->text));
        std::sort(begin, end, [](const record& a, const record& b) { return a.next < b.next; });
        distinct_.clear();
        for (auto r = begin; r != end; ++r) {
            bool sameHash = r != begin && (r->next >> 64) == ((r - 1)->next >> 64);
            if (!sameHash)
                distinct_.push_back(static_cast<size_t>(r - records_.begin()));
            else if (!alike.same(r->text, records_[distinct_.back()].text))
                return false;
        }
        std::sort(distinct_.begin(), distinct_.end(),
                  [&](size_t a, size_t b) { return order(records_[a], records_[b]) < 0; });
        // Each distinct text's place, those the order finds equal sharing
        // one, found by its hash.
        std::vector<std::pair<uint64_t, uint64_t>> places;
        for (size_t at = 0; at < distinct_.size(); ++at) {
            bool equal = at > 0 && order(records_[distinct_[at - 1]], records_[distinct_[at]]) == 0;
            places.emplace_back(static_cast<uint64_t>(records_[distinct_[at]].next >> 64),
                                equal ? places.back().second : at);
        }
        std::sort(places.begin(), places.end());
        for (auto r = begin; r != end; ++r) {
            auto found = std::lower_bound(places.begin(), places.end(),
                                          std::pair<uint64_t, uint64_t>(static_cast<uint64_t>(r->next >> 64), 0));
            r->next = withIndex(*r, found->second);
        }
        std::sort(begin, end, [](const record& a, const record& b) { return a.next < b.next; });
        return true;
    }

    // The run's keys, by their places in it.
    std::vector<Key> keys_;
    std::vector<record> records_;
    std::vector<bool> equal_;
    std::vector<range> pending_;
    // The first record of each distinct text of a leaf.
    std::vector<size_t> distinct_;
};
