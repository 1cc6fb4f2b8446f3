#pragma once

#include <cstdint>
#include <queue>
#include <set>
#include <utility>
#include <vector>

// What the last try of a response-element list from each start position of
// a receive window came to, and when the start is due to be tried again.
// Starts are counted over every byte received, so that a record stays with
// its byte while the window drops older ones. A try that no new byte can
// change is due again only once enough bytes came, or never: a window of
// noise costs each start a few tries, not one after every byte.
class g2startRecords {
public:
    static constexpr int64_t never = INT64_MAX;

    // For a window of that many bytes.
    explicit g2startRecords(int32_t windowSize);

    // The byte at start arrived: the start there is new and due at once;
    // the one the window dropped for it is forgotten.
    void added(int64_t start);
    // The starts due once received bytes came, from first on, in ascending
    // order; they are due no more until recorded again or given back.
    void takeDue(int64_t received, int64_t first, std::vector<int64_t>& starts);
    // A start taken but not tried stays due.
    void giveBack(int64_t start);
    // A try from start came to answer with next elements done; it is due
    // again once due bytes came.
    void record(int64_t start, int64_t due, int answer, int32_t next);
    // The start whose try made progress and got furthest, the earliest of
    // those that got as far; -1 when none did.
    int64_t best() const noexcept;
    // The elements done by the last try from start.
    int32_t next(int64_t start) const;

private:
    struct entry {
        int64_t start = -1;
        int64_t due = never;
        int answer = 0;
        int32_t next = 0;
    };
    entry& at(int64_t start);
    const entry& at(int64_t start) const;
    void forget(const entry& e);

    std::vector<entry> entries_;
    // (due, start), the earliest due first; an entry whose record has
    // changed since is passed over.
    std::priority_queue<std::pair<int64_t, int64_t>, std::vector<std::pair<int64_t, int64_t>>, std::greater<>> due_;
    // (-next, start) of the tries that made progress.
    std::set<std::pair<int32_t, int64_t>> progressed_;
};
