#pragma once

#include "foundation/gstr.h"

#include <array>
#include <cstdint>
#include <functional>

class QLocale;
struct UCollator;

// How a collation orders texts whose first ranks are equal, as texts that
// differ only by accents or case are: by the accents, the first letter
// where they differ deciding, a letter without one before any with one;
// then by the case of the first letter where it differs. That holds where
// each letter weighs as its bare letter does at the first level, with a
// second-level weight of its own for its accent after it, as ICU weighs
// the accented letters of most languages (an "e" acute is an "e" and an
// acute). A letter the language tailors otherwise (a Danish "\xE4", which
// weighs as a variant of its own letter "\xE6"), one that expands, and a
// character whose third level is other than a small letter's or a
// capital's (a feminine ordinal) are left to the collation. What each
// character weighs is read from the collation, and the order checked on
// texts of its characters against the collation's own.
class markedLetters {
public:
    // A character's levels: whether it is one of these letters, and of one,
    // whether it is a capital and which accent it has (0 for none; the
    // accents numbered in the order the collation weighs them).
    static constexpr uint8_t known = 0x80;
    static constexpr uint8_t capital = 0x40;
    static constexpr uint8_t accent = 0x3F;

    // None known where the collation weighs any accent otherwise or at the
    // second level backwards (Canadian French), or where ICU cannot tell.
    // firstRanks: each character's one first rank, 0 for one with other
    // than one; capitalsFirst: whether a capital goes before its small
    // letter; joins: whether two characters, one after the other, may
    // start a letter the collation joins, which no text compare is given
    // holds.
    using joinsPair = std::function<bool(unsigned char, unsigned char)>;
    static markedLetters of(const QLocale& locale, const std::array<uint8_t, 256>& firstRanks, bool capitalsFirst,
                            const joinsPair& joins);

    uint8_t levelsOf(unsigned char c) const { return levels_[c]; }
    // Whether any character is known.
    bool any() const { return any_; }
    // -1, 0 or 1: the collation's order of two texts of equal first ranks,
    // one rank to each character, as the accents and then the case of
    // their characters give it; 2 where a character is not known.
    int compare(const gstrSlice& a, const gstrSlice& b) const
    {
        if (a.length() != b.length())
            return 2;
        int byCase = 0;
        for (int32_t i = 0; i < a.length(); ++i) {
            uint8_t x = levels_[static_cast<unsigned char>(a[i])];
            uint8_t y = levels_[static_cast<unsigned char>(b[i])];
            if ((x & y & known) == 0)
                return 2;
            if ((x & accent) != (y & accent))
                return (x & accent) < (y & accent) ? -1 : 1;
            if (byCase == 0 && (x & capital) != (y & capital))
                byCase = ((x & capital) != 0) == capitalsFirst_ ? -1 : 1;
        }
        return byCase;
    }

private:
    bool checked(const UCollator* collator, const std::array<uint8_t, 256>& firstRanks, const joinsPair& joins) const;

    std::array<uint8_t, 256> levels_{};
    bool capitalsFirst_ = false;
    bool any_ = false;
};
