/*
 * Holds one record per window position in a ring, a queue of starts ordered by due count, and an
 * ordered set of the starts that made progress. Replacing a record removes its old set entry but
 * leaves its old queue entry, which takeDue() later discards.
 */
#include "g2driver/model/g2startRecords.h"

#include <algorithm>

g2startRecords::g2startRecords(int32_t windowSize) : entries_(static_cast<size_t>(std::max(windowSize, 1))) {}

g2startRecords::entry& g2startRecords::at(int64_t start)
{
    // With 4 entries, start 9 uses slot 1 and so replaces start 5.
    return entries_[static_cast<size_t>(start % static_cast<int64_t>(entries_.size()))];
}

const g2startRecords::entry& g2startRecords::at(int64_t start) const
{
    return entries_[static_cast<size_t>(start % static_cast<int64_t>(entries_.size()))];
}

void g2startRecords::forget(const entry& e)
{
    // Must run before the record is overwritten, since the set key is made from its old values.
    if (e.answer == 1)
        progressed_.erase({-e.next, e.start});
}

void g2startRecords::added(int64_t start)
{
    entry& e = at(start);
    forget(e);
    e = entry{start, 0, 0, 0};
    due_.push({0, start});
}

void g2startRecords::takeDue(int64_t received, int64_t first, std::vector<int64_t>& starts)
{
    starts.clear();
    while (!due_.empty() && due_.top().first <= received) {
        const auto [due, start] = due_.top();
        due_.pop();
        const entry& e = at(start);
        // Skips starts the window dropped and queue entries whose record has since changed.
        if (start >= first && e.start == start && e.due == due)
            starts.push_back(start);
    }
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
}

void g2startRecords::giveBack(int64_t start) { due_.push({at(start).due, start}); }

void g2startRecords::record(int64_t start, int64_t due, int answer, int32_t next)
{
    entry& e = at(start);
    forget(e);
    e = entry{start, due, answer, next};
    // Negating next sorts the furthest first: (-3, 10) comes before (-3, 12) and (-2, 5), so
    // best() gives 10.
    if (answer == 1)
        progressed_.insert({-next, start});
    if (due != never)
        due_.push({due, start});
}

int64_t g2startRecords::best() const noexcept { return progressed_.empty() ? -1 : progressed_.begin()->second; }

int32_t g2startRecords::next(int64_t start) const { return at(start).next; }
