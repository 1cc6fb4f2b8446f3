#pragma once

#include "foundation/gstr.h"
#include "platform/markedLetters.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QCollator;
struct UCollator;

// How a collation orders texts of printable ASCII characters, where it
// orders them by their characters' ranks, one after the other, the shorter
// first where one text starts the other, and texts that differ only by case
// by the case of the first letter where they differ: as the collations of
// ICU do for every character that has a weight of its own and joins no
// other. What a collation joins (the letters a language writes with two or
// three characters, such as Hungarian "cs" or "dzs", Welsh "ll", Danish
// "aa") is asked of ICU, and a text holding the first two characters of
// one, in any case, is left to the collation, but for its first ranks: a
// pair the collation reads as one letter and weighs at its first level as
// the ranked characters are weighed has the ranks of those weights, and a
// pair it reads as its two characters their ranks. The ranks are read from the
// collation itself and checked on every pair of characters, and a capital
// whose place differs from its small letter's (Turkish "I", which goes with
// the dotless i) has none. Where a language tailors an ASCII letter so that
// no ranks order its texts (Lithuanian "y", a variant of "i"), that letter
// is left out and the others ranked.
//
// Every other character of Windows-1252 (accented and foreign letters, the
// tailored ASCII ones, symbols, controls) has first ranks alone where the
// collation joins it with no other character: one for each weight it gives
// the character at its first level, none for one it passes over there (a
// soft hyphen), two or three for one it reads as more (an "ae" in a language
// without that letter, a "1/4"). The first ranks of a text, one after the
// other, order it against every ranked text whose first ranks differ from
// its own, as the collation's first level does, and only texts of equal
// first ranks are left to the collation.
class asciiCollation {
public:
    // Nothing when the collation cannot be told to order any text by ranks:
    // it is not the one ICU gives for its locale, or it orders a character
    // by itself otherwise than its ranks do (passes over punctuation, ranks
    // two characters alike, lets a later letter outweigh an earlier one).
    // exact: case-sensitive, at the collation's default strength.
    static std::optional<asciiCollation> of(const QCollator& exact);

    // 1 and up for a printable ASCII character, equal for the two cases of
    // a letter; 0 for a character only the collation can place.
    uint8_t rank(unsigned char c) const { return ranks_[c]; }
    // A character's ranks at the collation's first level, in the order of
    // its first weights; known: whether they place it.
    struct firstLevel {
        bool known = false;
        uint8_t count = 0;
        std::array<uint8_t, 3> ranks{};
    };

    // The rank at the collation's first level of a character with exactly
    // one: rank's, where there is one; for another, equal to those of the
    // characters it varies (an "e" for an accented one) or between theirs;
    // 0 for a character with none, or more, or only the collation can place.
    uint8_t firstRank(unsigned char c) const { return firstRanks_[c]; }
    const firstLevel& firstLevelOf(unsigned char c) const { return firstLevels_[c]; }
    // The first ranks of two characters, one after the other, that the
    // collation reads as one letter, where they have some: read from the
    // left, as the collation reads them, the pairs of a text and its other
    // characters, each by its own, give the text's first ranks. Null for
    // two it does not join, or whose weights are not ranked.
    const firstLevel* joinedLevel(unsigned char first, unsigned char second) const
    {
        auto found = joinedLevels_.find(pairOf(first, second));
        return found == joinedLevels_.end() ? nullptr : &found->second;
    }
    // Whether two characters that may start a joined letter, one in the
    // case the collation joins them in and one in another (Danish "aA"),
    // are read by the collation as those two characters, wherever they
    // stand: the first is read by itself, and the second may start a pair.
    bool readApart(unsigned char first, unsigned char second) const { return apart_[pairOf(first, second)]; }
    // -1, 0 or 1: the order of two texts whose characters all have known
    // first ranks by those ranks, one after the other; 0 where they are
    // equal, and only the collation can order the texts.
    int compareFirstLevels(const gstrSlice& a, const gstrSlice& b) const;
    // Whether of two texts equal but for case the one with a capital where
    // they first differ goes first.
    bool capitalsFirst() const { return capitalsFirst_; }
    // Whether the ranks order the text: every character has one and no two
    // following ones may start a letter the collation joins.
    bool orders(const gstrSlice& text) const
    {
        const auto* chars = reinterpret_cast<const unsigned char*>(text.data());
        for (int32_t i = 0; i < text.length(); ++i) {
            if (ranks_[chars[i]] == 0 || (i > 0 && joins(chars[i - 1], chars[i])))
                return false;
        }
        return true;
    }
    // How the collation orders texts of equal first ranks by their accents
    // and case.
    const markedLetters& marks() const { return marks_; }
    // Whether two characters, one after the other, may start a letter the
    // collation joins.
    bool joins(unsigned char first, unsigned char second) const
    {
        return startsJoined_[first] && joined_[(static_cast<unsigned>(first) << 8) | second];
    }
    // Whether the character may start a letter the collation joins.
    bool startsJoined(unsigned char c) const { return startsJoined_[c]; }
    // Whether the character may follow one that starts such a letter.
    bool endsJoined(unsigned char c) const { return endsJoined_[c]; }
    // Whether the collation joins any two characters.
    bool joinsAny() const { return joinsAny_; }
    // Whether the ranks go past 127: a language that weighs more of the
    // characters apart than most (Icelandic) needs eight bits a rank.
    bool wide() const { return wide_; }
    // -1, 0 or 1 for two texts the ranks order, as the collation compares
    // them: 0 only for equal bytes.
    int compare(const gstrSlice& a, const gstrSlice& b) const;
    // The order of two texts of one length whose characters have equal
    // ranks: that of the case of the first letter where they differ.
    int compareCase(const char* a, const char* b, int32_t length) const
    {
        for (int32_t i = 0; i < length; ++i) {
            if (a[i] != b[i])
                return (a[i] >= 'A' && a[i] <= 'Z') == capitalsFirst_ ? -1 : 1;
        }
        return 0;
    }

private:
    static std::optional<asciiCollation> leaving(const QCollator& exact, bool tailored);
    void join(unsigned char first, unsigned char second);
    bool readRanks(const QCollator& exact, const std::bitset<128>& expanding);
    void rankFirstLevels(UCollator* icu, const std::bitset<256>& joining);
    bool rankFirstLevels(UCollator* icu, const std::array<std::vector<uint32_t>, 256>& weights,
                         const std::bitset<256>& placing, const std::vector<uint32_t>& others, bool widen);
    void dropUnplaced(UCollator* icu);
    void rankCapitals(const QCollator& exact);
    bool agreesWith(const QCollator& exact) const;
    bool casesAgreeWith(const QCollator& exact) const;

    static uint16_t pairOf(unsigned char first, unsigned char second)
    {
        return static_cast<uint16_t>((static_cast<unsigned>(first) << 8) | second);
    }
    void rankJoinedLetters(UCollator* icu);
    std::optional<std::vector<uint8_t>> firstRanksOf(const std::vector<unsigned char>& text) const;

    std::array<uint8_t, 256> ranks_{};
    std::array<uint8_t, 256> firstRanks_{};
    std::array<firstLevel, 256> firstLevels_{};
    // The collation's first weights that the first ranks stand for, a rank
    // the place of its weight here, counted from 1.
    std::vector<uint32_t> firstWeights_;
    std::unordered_map<uint16_t, firstLevel> joinedLevels_;
    // Pairs that may start a joined letter that the collation reads apart.
    std::bitset<256 * 256> apart_;
    // Pairs of characters that start a letter the collation joins, in
    // either case.
    std::bitset<256 * 256> joined_;
    // The first characters of those pairs.
    std::array<bool, 256> startsJoined_{};
    // Their second characters.
    std::array<bool, 256> endsJoined_{};
    bool joinsAny_ = false;
    bool wide_ = false;
    bool capitalsFirst_ = false;
    markedLetters marks_;
};
