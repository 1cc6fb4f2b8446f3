/*
 * Builds the one keyword table from the keyword list and uses it both to recognise keywords and to
 * write them. The first call of keywords() constructs the set: each keyword enters the table and
 * its exact-text index, then gets its written form prepared. From then on parsing goes through
 * find() to a token, and byToken() leads from a token back to the entry that writes itself.
 */
#include "store/gkeyword.h"

#include "foundation/gfault.h"
#include "store/CObjectFile.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int listedTokens[] = {
#define KORVEL_KEYWORD(token, name, text) token,
#include "store/keywordList.def"
#undef KORVEL_KEYWORD
};

// byToken() uses the token as an index into entries, so a gap, a swap or a repeat in the list has
// to stop the build.
constexpr bool tokensAreTablePlaces()
{
    for (int i = 0; i < static_cast<int>(std::size(listedTokens)); ++i) {
        if (listedTokens[i] != i)
            return false;
    }
    return std::size(listedTokens) == keywordCount;
}
static_assert(tokensAreTablePlaces(), "the keyword list must hold tokens 0 to 482 in order");

// Built on first use rather than by a static initialiser: a static library
// drops objects nothing refers to, initialisers and all.
struct keywordSet {
    jhashKeywordTable table;
    gkeyword entries[keywordCount] = {
#define KORVEL_KEYWORD(token, name, text) {text, token},
#include "store/keywordList.def"
#undef KORVEL_KEYWORD
    };

    // Each keyword's text with the gap writeKey puts after it.
    std::string keyStarts;

    keywordSet()
    {
        for (gkeyword& entry : entries) {
            if (!table.add(entry))
                throw gfault("duplicate keyword in keywordTable()");
        }
        // Offsets are collected first and slices made only after the last append, because the
        // growing string may move its characters. The extra offset at the end gives the last
        // keyword its length.
        std::vector<size_t> starts;
        for (const gkeyword& entry : entries) {
            starts.push_back(keyStarts.size());
            gstrSlice text = entry.getText();
            keyStarts.append(text.data(), static_cast<size_t>(text.length()));
            // With tab stops of 8, 7 characters and two tabs reach column 16, and so do 15
            // characters and one tab.
            keyStarts.append(text.length() < 8 ? "\t\t" : text.length() < 16 ? "\t" : " ");
        }
        starts.push_back(keyStarts.size());
        for (size_t i = 0; i < std::size(entries); ++i)
            entries[i].prepareWriting(gstrSlice(keyStarts.data() + starts[i], static_cast<int32_t>(starts[i + 1] - starts[i])));
    }
};

// Tabs enough for the indents of a station file, written as one piece.
constexpr char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
constexpr int tabCount = static_cast<int>(sizeof tabs - 1);

keywordSet& keywords()
{
    static keywordSet set;
    return set;
}

void writeTabs(CObjectFile& file, int count)
{
    // A count equal to tabCount is left to the write below; zero or less writes nothing.
    for (; count > tabCount; count -= tabCount)
        file.write(tabs, tabCount);
    if (count > 0)
        file.write(tabs, static_cast<size_t>(count));
}

} // namespace

const jhashKeywordTable& keywordTable() { return keywords().table; }

// A text that is not empty.
uint32_t jhashKeywordTable::sketchOf(const gstrSlice& text) noexcept
{
    auto byte = [&](int32_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(text[i])); };
    int32_t n = text.length();
    // "END" gives 0x444E4503: length 3 in the low byte, then E, N and D. An empty text has no
    // first or last byte to take.
    return (static_cast<uint32_t>(n) & 0xFF) | byte(0) << 8 | byte(n / 2) << 16 | byte(n - 1) << 24;
}

int jhashKeywordTable::add(gkeyword& keyword)
{
    // The table refuses a keyword that differs from a listed one only in letter case, so the index
    // never gets one the table does not hold.
    if (!insert(&keyword))
        return 0;
    uint32_t sketch = sketchOf(keyword.getText());
    size_t i = home(sketch);
    // Linear probing: 483 keywords in 1024 slots leave free ones, which end both this loop and the
    // search in find().
    while (exact_[i].keyword)
        i = (i + 1) % exact_.size();
    exactSlot& slot = exact_[i];
    slot.sketch = sketch;
    slot.keyword = &keyword;
    gstrSlice text = keyword.getText();
    if (text.length() <= shortText) {
        slot.length = static_cast<uint8_t>(text.length());
        std::memcpy(slot.text, text.data(), static_cast<size_t>(text.length()));
    }
    return 1;
}

const gkeyword* jhashKeywordTable::find(const gstrSlice& text) const
{
    if (text.isEmpty())
        return nullptr;
    uint32_t sketch = sketchOf(text);
    // Keywords are never taken out of the index, so a free slot proves that the exact text is not
    // in it.
    for (size_t i = home(sketch); const gkeyword* keyword = exact_[i].keyword; i = (i + 1) % exact_.size()) {
        const exactSlot& slot = exact_[i];
        // Equal sketches do not prove equal texts: the length and then each byte are still
        // compared below.
        if (slot.sketch != sketch)
            continue;
        gstrSlice listed = slot.length ? gstrSlice(slot.text, slot.length) : keyword->getText();
        if (listed.length() != text.length())
            continue;
        // Keywords are short: a loop here costs less than a call.
        int32_t same = 0;
        while (same < text.length() && listed[same] == text[same])
            ++same;
        if (same == text.length())
            return keyword;
    }
    // The index compares exactly, so a listed keyword in another letter case is found only here,
    // as is the answer null for an unknown text.
    return static_cast<const gkeyword*>(jhashNoCaseStringTable::find(text));
}

const gkeyword& gkeyword::byToken(int token)
{
    if (token < 0 || token >= keywordCount)
        throw gfault("token out of range in gkeyword::byToken()");
    return keywords().entries[token];
}

void gkeyword::prepareWriting(gstrSlice keyStart)
{
    // Before this has run, writeKey() writes no keyword after its tabs, and writeValue() goes
    // through writeStringValue().
    keyStart_ = keyStart;
    bare_ = gstr::writesBare(text_);
}

void gkeyword::writeKey(CObjectFile& file, int indent) const
{
    writeTabs(file, indent);
    file.writeString(keyStart_);
}

void gkeyword::writeValue(CObjectFile& file, int ending) const
{
    if (!bare_) {
        writeStringValue(file, text_, ending);
        return;
    }
    file.writeString(text_);
    file.writeEnding(ending);
}

void gkeyword::writeIndented(CObjectFile& file, int indent) const
{
    writeTabs(file, indent);
    file.writeString(text_);
}

int parseKeywordItem(const char* text, int& token)
{
    const char* next = nullptr;
    return parseKeywordItem(text, token, next);
}

int parseKeywordItem(const char* text, int& token, const char*& next)
{
    gstrSlice bare;
    int result = gstr::parseBare(text, bare, next);
    // Declared outside the branch because bare refers to its text until find() has run.
    gstr word;
    if (result < 0) {
        result = word.parse(text, next);
        bare = word;
    }
    if (result == 0)
        return 0;
    const gkeyword* keyword = keywordTable().find(bare);
    if (!keyword)
        return 0;
    // token is set only when a keyword is found; next has gone to the parsers and may have changed
    // even when the result is 0.
    token = keyword->getToken();
    return result;
}
