#pragma once

#include "platform/icuCollator.h"

#include <QStringView>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QLocale;

// The letters of Windows-1252 as a search for the rows that start with what
// the user typed meets them in a language's collation, the lists' order:
// which characters the typed ones stand for (those equal to them with case
// ignored, as Qt's item views ignore it: by their case folds), which ones
// the collation's first level reads as it reads others (an accented letter
// as its base letter, a soft hyphen as nothing, a German sharp s as "ss",
// a Danish "\xE5" as "aa"), and which it joins with their neighbours into
// one letter (Czech "ch", Danish "aa", Hungarian "cs", "dzs").
class prefixLetters {
public:
    // Where a typed character stands for no character of Windows-1252.
    static constexpr uint8_t noClass = 0xFF;

    explicit prefixLetters(const QLocale& locale);

    // The case fold of a character, as Qt's case-insensitive comparison
    // folds it.
    static char16_t fold(char16_t c);
    // The Windows-1252 byte of a character, -1 for none.
    static int byteOf(char16_t c);

    // The number of a character's case fold among those of Windows-1252:
    // the characters that stand for one another with case ignored share it;
    // noClass for a character none of Windows-1252 folds to.
    uint8_t classOf(char16_t c) const;
    // The bytes of a class: the characters it stands for.
    const std::vector<uint8_t>& membersOf(uint8_t foldClass) const { return members_[foldClass]; }
    uint8_t classOfByte(unsigned char byte) const { return byteClass_[byte]; }
    // The case fold of the characters of a class.
    char16_t foldOf(uint8_t foldClass) const { return folds_[foldClass]; }

    // Whether the collation's first level reads a character of the class as
    // it reads characters of other classes: a text holding it stands among
    // texts that hold those, in the order the first level alone gives, told
    // apart only by weights below it.
    bool readAsAnother(uint8_t foldClass) const { return readAsAnother_[foldClass]; }
    // The class of a byte whose class is read as another, unmarked for
    // another.
    static constexpr uint8_t unmarked = 0xFE;
    uint8_t markOf(unsigned char byte) const { return marks_[byte]; }
    // Whether a printable ASCII character is read as another (Lithuanian
    // "y", read as an "i").
    bool marksPrintable() const { return marksPrintable_; }

    // The collation at its first level alone; null in the C locale, which
    // orders by the characters' codes, ignoring case.
    UCollator* firstLevel() const { return firstLevel_.get(); }
    // The key of a text at the collation's first level, without ICU's
    // closing zero: bytes, ordered as their unsigned values.
    std::string keyOf(std::u16string_view text) const;

    // Whether the class's characters may differ in how the first level reads
    // a text: some join others into a letter, or their first weights differ
    // (Turkish "I" and "i").
    bool casesDiffer(uint8_t foldClass) const { return casesDiffer_[foldClass]; }
    // Whether a letter the collation joins starts with the text and goes on
    // past it.
    bool startsLongerJoin(std::u16string_view text) const;
    // The longest letter the collation joins that the text starts with; 0
    // where it starts with none.
    size_t joinedAtStart(std::u16string_view text) const;
    // The joined letters that start with the text and go on past it.
    std::vector<std::u16string> joinsGoingOn(std::u16string_view text) const;

private:
    void readJoins();
    void readReadings(const QLocale& locale);
    void readJoinedAsOne(const std::u16string& join, const std::map<std::string, std::vector<uint8_t>>& sharing,
                         bool holding);

    std::array<uint8_t, 256> byteClass_{};
    std::vector<std::vector<uint8_t>> members_;
    // The case fold of each class.
    std::vector<char16_t> folds_;
    std::vector<bool> readAsAnother_;
    std::array<uint8_t, 256> marks_{};
    bool marksPrintable_ = false;
    std::vector<bool> casesDiffer_;
    icuCollator firstLevel_;
    // The texts of Windows-1252 characters the collation reads as one
    // letter, sorted.
    std::vector<std::u16string> joins_;
};
