#pragma once

#include "platform/listedText.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class prefixLetters;

// Where the text of each row of a list first holds characters the
// collation's first level reads as others (prefixLetters::readAsAnother),
// so that a search for the rows that start with a typed text passes over
// rows that cannot: in the order of a list, a text with an accent stands
// among the texts without it, told apart from them only by weights below
// the first level, and a list of a million tags alike but for an accent
// would otherwise be read whole for the one that has it.
//
// Each row keeps its first two such characters, where they stand and their
// class (the characters they stand for, case ignored), as far as reach;
// each block of rows, and each block of blocks, what lets a search pass
// over it whole.
class prefixMarks {
public:
    // Characters at or past reach are not kept.
    static constexpr int reach = 255;

    // The marks a typed text's characters call for, within its first
    // length characters.
    struct wanted {
        int length = 0;
        int count = 0;
        uint8_t at[2] = {0, 0};
        uint8_t classOf[2] = {0, 0};
    };
    // What a typed text calls for: its characters' classes, as many as
    // typed.
    static wanted of(const std::vector<uint8_t>& typedClasses, const prefixLetters& letters);

    explicit prefixMarks(size_t count);

    size_t size() const { return rows_.size(); }
    // The marks of the text of a row; each row once, in any order.
    void mark(size_t row, const listedText& text, const prefixLetters& letters);

    // The first row from first to before end whose marks are those the
    // typed text calls for; end where none's are. Every row from first to
    // before end must be marked; the rest need not be. The rows found may
    // still not start with the typed text: the rest of its characters are
    // the search's to compare.
    size_t next(size_t first, size_t end, const wanted& typed) const;

private:
    struct row {
        uint8_t at[2];
        uint8_t classOf[2];
    };
    struct summary {
        uint8_t farthestFirst = 0;
        uint8_t farthestSecond = 0;
        uint64_t firsts = 0;
        uint64_t seconds = 0;
    };

    static uint64_t bitOf(uint8_t at, uint8_t foldClass);
    static bool passes(const summary& s, const wanted& typed);
    static bool fits(const row& r, const wanted& typed);
    static void add(summary& into, const summary& s);

    std::vector<row> rows_;
    // Of the rows marked in each block of 64 rows, and in each block of 64
    // of them.
    std::vector<summary> blocks_;
    std::vector<summary> spans_;
};
