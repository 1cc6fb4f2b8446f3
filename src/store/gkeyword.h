#pragma once

#include "foundation/gstr.h"
#include "foundation/jhashTable.h"
#include "store/keywordTokens.h"

#include <array>
#include <cstdint>

class CObjectFile;

// A station-file keyword: its text as written in files and its token, the
// place of the keyword in the table. Code compares tokens (store/
// keywordTokens.h), never texts.
class gkeyword : public jhashKeyedObject {
public:
    gkeyword(const char* text, int token) noexcept : text_(text), token_(token) {}

    gstrSlice getKey() const override { return text_; }
    gstrSlice getText() const noexcept { return text_; }
    int getToken() const noexcept { return token_; }

    // The keyword of a token; a token outside the table throws gfault.
    static const gkeyword& byToken(int token);

    // The start of a keyword line: indent tabs, the keyword, then two tabs
    // when it is shorter than 8 characters, one tab for 8 to 15, one blank
    // for 16 or more, so that values line up at tab stops of 8. The caller
    // writes the value with ending 1.
    void writeKey(CObjectFile& file, int indent) const;
    // The keyword as a value, then the ending (1 a line end, 2 ", ").
    void writeValue(CObjectFile& file, int ending) const;
    // indent tabs and the keyword, nothing after it ("END" lines).
    void writeIndented(CObjectFile& file, int indent) const;

    // The table's keywords know how they are written, once: the line's
    // start after the tabs and whether the text needs quotes as a value.
    void prepareWriting(gstrSlice keyStart);

private:
    gstrSlice text_;
    int token_;
    // The keyword and what follows it on a keyword line; empty until
    // prepared.
    gstrSlice keyStart_;
    bool bare_ = false;
};

// The keyword table: looked up ignoring letter case, 483 buckets. Every
// line of a file is looked up, nearly always written as listed: an index of
// the texts as they stand answers those before the table is asked.
class jhashKeywordTable : public jhashNoCaseStringTable {
public:
    jhashKeywordTable() : jhashNoCaseStringTable(keywordCount) {}

    // 1 when the keyword was added; 0 when the table holds it in some case.
    int add(gkeyword& keyword);
    const gkeyword* find(const gstrSlice& text) const;

private:
    // The index slot of a keyword text: its sketch (its length and its
    // first, middle and last bytes), which tells nearly all keywords apart,
    // and a copy of a short text, compared there: a load reads so much else
    // that the keyword entries and texts would be cache misses of their own.
    static constexpr int shortText = 19;
    struct alignas(32) exactSlot {
        uint32_t sketch = 0;
        uint8_t length = 0;                // 0: longer than shortText
        char text[shortText] = {};
        const gkeyword* keyword = nullptr; // null: free
    };
    static_assert(sizeof(exactSlot) == 32);
    static constexpr int exactBits = 10;

    static uint32_t sketchOf(const gstrSlice& text) noexcept;
    static size_t home(uint32_t sketch) noexcept { return (sketch * 0x9E3779B1u) >> (32 - exactBits); }

    std::array<exactSlot, size_t{1} << exactBits> exact_{};
};

// The one keyword table, built on first use and kept to the end of the run.
const jhashKeywordTable& keywordTable();

// A string item (gstr::parse) naming a keyword, in any letter case: the
// string item's result (1 or 2) with the token, or 0 when the item does not
// parse or names no keyword.
int parseKeywordItem(const char* text, int& token);
int parseKeywordItem(const char* text, int& token, const char*& next);
