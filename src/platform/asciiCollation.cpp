#include "platform/asciiCollation.h"

#include "foundation/textEncodings.h"
#include "platform/icuCollator.h"

#include <QChar>
#include <QCollator>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/ucoleitr.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

int signOf(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

unsigned char folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

unsigned char capital(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// The printable ASCII characters other than capitals.
std::vector<char> smallCharacters()
{
    std::vector<char> chars;
    for (char c = ' '; c <= '~'; ++c)
        if (!isCapital(c))
            chars.push_back(c);
    return chars;
}

int compareTexts(const QCollator& collator, std::string_view a, std::string_view b)
{
    return signOf(collator.compare(QString::fromLatin1(a.data(), static_cast<qsizetype>(a.size())),
                                   QString::fromLatin1(b.data(), static_cast<qsizetype>(b.size()))));
}

struct closeSet {
    void operator()(USet* set) const { uset_close(set); }
};
using icuSet = std::unique_ptr<USet, closeSet>;

// A text in canonical decomposition, as the collation reads it; empty
// when ICU cannot tell.
std::u16string decomposed(std::u16string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    std::u16string chars(4 * text.size() + 4, u'\0');
    int32_t length = unorm2_normalize(nfd, text.data(), static_cast<int32_t>(text.size()), chars.data(),
                                      static_cast<int32_t>(chars.size()), &status);
    if (U_FAILURE(status))
        return {};
    chars.resize(static_cast<size_t>(length));
    return chars;
}

// Each Windows-1252 character's decomposition.
const std::array<std::u16string, 256>& windowsDecompositions()
{
    static const std::array<std::u16string, 256> parts = [] {
        std::array<std::u16string, 256> made;
        for (unsigned byte = 0; byte < 256; ++byte)
            made[byte] = decomposed(std::u16string(1, windows1252ToUnicode(static_cast<unsigned char>(byte))));
        return made;
    }();
    return parts;
}

// Whether some Windows-1252 character decomposes to a text holding c.
bool written(char16_t c)
{
    static const std::u16string all = [] {
        std::u16string parts;
        for (const std::u16string& own : windowsDecompositions())
            parts += own;
        return parts;
    }();
    return all.find(c) != std::u16string::npos;
}

// Where a text the collation reads as one can be met in a text of
// Windows-1252 characters. Nowhere when one of its characters is part of
// no Windows-1252 character. A letter with accents that the collation reads
// as one (Czech c with a caron, and so c with a cedilla and a caron) is met
// within one character alone, as no character of Windows-1252 starts with
// an accent, and what it weighs is read with that character's. One whose
// second character starts a letter ("ch", "aa", a followed by an a with a
// ring) starts where a character that is its first alone is followed by
// one that starts with its second: those pairs go to joinPair. Of any other,
// every Windows-1252 character that decomposes to a character of it goes to
// joining. False when ICU cannot tell.
template <class JoinPair>
bool markJoining(std::u16string_view joined, const JoinPair& joinPair, std::bitset<256>& joining)
{
    std::u16string parts = decomposed(joined);
    if (parts.empty())
        return false;
    if (!std::all_of(parts.begin(), parts.end(), written))
        return true;
    auto starter = std::find_if(parts.begin() + 1, parts.end(), [](char16_t c) { return u_getCombiningClass(c) == 0; });
    if (starter == parts.end())
        return true;
    const std::array<std::u16string, 256>& own = windowsDecompositions();
    if (starter == parts.begin() + 1) {
        for (unsigned first = 0; first < 256; ++first) {
            if (own[first] != parts.substr(0, 1))
                continue;
            for (unsigned second = 0; second < 256; ++second)
                if (!own[second].empty() && own[second][0] == parts[1])
                    joinPair(static_cast<unsigned char>(first), static_cast<unsigned char>(second));
        }
        return true;
    }
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (own[byte].empty())
            return false;
        if (std::any_of(own[byte].begin(), own[byte].end(),
                        [&parts](char16_t c) { return parts.find(c) != std::u16string::npos; }))
            joining[byte] = true;
    }
    return true;
}

// The texts the collator reads as one and the characters it reads as more
// than one, each as it calls them: the pairs of Windows-1252 characters
// that may start one go to joined, the characters that may be taken in
// otherwise to joining; false when it cannot tell.
template <class Joined, class Expanding>
bool readJoins(const UCollator* collator, const Joined& joined, const Expanding& expanding,
               std::bitset<256>& joining)
{
    icuSet contractions(uset_openEmpty());
    icuSet expansions(uset_openEmpty());
    UErrorCode status = U_ZERO_ERROR;
    ucol_getContractionsAndExpansions(collator, contractions.get(), expansions.get(), true, &status);
    if (U_FAILURE(status))
        return false;
    std::vector<UChar> text(16);
    for (int32_t i = 0, count = uset_getItemCount(contractions.get()); i < count; ++i) {
        UChar32 first = 0;
        UChar32 last = 0;
        status = U_ZERO_ERROR;
        int32_t length = uset_getItem(contractions.get(), i, &first, &last, text.data(),
                                      static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(static_cast<size_t>(length));
            status = U_ZERO_ERROR;
            length = uset_getItem(contractions.get(), i, &first, &last, text.data(), length, &status);
        }
        if (U_FAILURE(status))
            return false;
        if (length > 0 &&
            !markJoining(std::u16string_view(text.data(), static_cast<size_t>(length)), joined, joining))
            return false;
    }
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        if (uset_contains(expansions.get(), c))
            expanding(static_cast<unsigned char>(c));
    return true;
}

// The collation QCollator holds is ICU's of the same locale, whose joins
// were read, when both rank the characters alike.
bool ranksAgree(const UCollator* icu, const asciiCollation& order)
{
    for (char c : smallCharacters()) {
        for (char d : smallCharacters()) {
            UChar x = static_cast<UChar>(c);
            UChar y = static_cast<UChar>(d);
            if (order.rank(c) != 0 && order.rank(d) != 0 &&
                signOf(ucol_strcoll(icu, &x, 1, &y, 1)) != signOf(order.rank(c) - order.rank(d)))
                return false;
        }
    }
    return true;
}

// The ASCII characters the language's rules place otherwise than the
// root collation does, as expanding ones; false when ICU cannot tell.
template <class Expanding>
bool readTailored(const UCollator* collator, const Expanding& expanding)
{
    UErrorCode status = U_ZERO_ERROR;
    icuSet tailored(ucol_getTailoredSet(collator, &status));
    if (U_FAILURE(status))
        return false;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        if (uset_contains(tailored.get(), c))
            expanding(static_cast<unsigned char>(c));
    return true;
}

// The collator's first weights of a text, in their order, the two halves
// of a long one as one; false when ICU cannot tell.
bool readFirstWeights(const UCollator* collator, std::u16string_view text, std::vector<uint32_t>& weights)
{
    UErrorCode status = U_ZERO_ERROR;
    icuElements elements(ucol_openElements(collator, text.data(), static_cast<int32_t>(text.size()), &status));
    if (U_FAILURE(status))
        return false;
    constexpr int32_t continuation = 0xC0;
    weights.clear();
    bool continues = false;
    for (int32_t element = ucol_next(elements.get(), &status); element != UCOL_NULLORDER && U_SUCCESS(status);
         element = ucol_next(elements.get(), &status)) {
        auto primary = static_cast<uint32_t>(ucol_primaryOrder(element));
        if ((element & continuation) == continuation) {
            if (primary != 0 && !continues)
                return false;
            if (continues)
                weights.back() |= primary;
        } else {
            continues = primary != 0;
            if (continues)
                weights.push_back(primary << 16);
        }
    }
    return U_SUCCESS(status);
}

// The sign of two texts' order at the collator's strength.
int compareAt(const UCollator* collator, std::u16string_view a, std::u16string_view b)
{
    return signOf(ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                               static_cast<int32_t>(b.size())));
}

} // namespace

void asciiCollation::join(unsigned char first, unsigned char second)
{
    for (unsigned char a : {folded(first), capital(first)}) {
        startsJoined_[a] = true;
        for (unsigned char b : {folded(second), capital(second)}) {
            joined_[(static_cast<unsigned>(a) << 8) | b] = true;
            endsJoined_[b] = true;
        }
    }
    joinsAny_ = true;
}

std::optional<asciiCollation> asciiCollation::of(const QCollator& exact)
{
    if (exact.caseSensitivity() != Qt::CaseSensitive || exact.locale().language() == QLocale::C)
        return std::nullopt;
    if (std::optional<asciiCollation> order = leaving(exact, false))
        return order;
    return leaving(exact, true);
}

// The ranks of the characters, with tailored the ASCII characters the
// language tailors left out.
std::optional<asciiCollation> asciiCollation::leaving(const QCollator& exact, bool tailored)
{
    icuCollator icu = openIcuCollator(exact.locale());
    asciiCollation order;
    std::bitset<128> expanding;
    std::bitset<256> joining;
    auto join = [&order](unsigned char a, unsigned char b) { order.join(a, b); };
    auto expand = [&expanding](unsigned char c) { expanding[c] = true; };
    if (!icu || !readJoins(icu.get(), join, expand, joining) || (tailored && !readTailored(icu.get(), expand)) ||
        !order.readRanks(exact, expanding) || !ranksAgree(icu.get(), order))
        return std::nullopt;
    int capitalFirst = compareTexts(exact, "A", "a");
    if (capitalFirst == 0)
        return std::nullopt;
    order.capitalsFirst_ = capitalFirst < 0;
    order.rankCapitals(exact);
    if (!order.agreesWith(exact) || !order.casesAgreeWith(exact))
        return std::nullopt;
    order.rankFirstLevels(icu.get(), joining);
    order.rankJoinedLetters(icu.get());
    order.marks_ = markedLetters::of(exact.locale(), order.firstRanks_, order.capitalsFirst_,
                                     [&order](unsigned char a, unsigned char b) { return order.joins(a, b); });
    return order;
}

// Every character the collation joins with no other, and the ranked ones,
// have their first weights ranked in their order, the ranked ones keeping
// their order apart; where there are too many weights for the ranks, only
// the letters among them and the characters without first weights. The
// weights of the letters the collation joins are ranked among them, where
// they fit in seven bits, so that a letter with a weight of its own (Czech
// "ch", between "h" and "i") has a rank, and the texts that hold it are
// ordered by their ranks rather than all left to the collation: a plant's
// tags hold it in "DISCHARGE" and "CHILLER". Where the ranked characters'
// first weights are not one each, or would not keep their order, only they
// have first ranks.
void asciiCollation::rankFirstLevels(UCollator* icu, const std::bitset<256>& joining)
{
    firstRanks_ = ranks_;
    for (unsigned c = 0; c < 256; ++c)
        if (ranks_[c] != 0)
            firstLevels_[c] = {true, 1, {ranks_[c], 0, 0}};
    UErrorCode status = U_ZERO_ERROR;
    ucol_setAttribute(icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setStrength(icu, UCOL_PRIMARY);
    if (U_FAILURE(status))
        return;
    std::array<std::vector<uint32_t>, 256> weights;
    std::bitset<256> placing;
    std::bitset<256> fewer;
    for (unsigned c = 0; c < 256; ++c) {
        auto byte = static_cast<unsigned char>(c);
        char16_t code = windows1252ToUnicode(byte);
        bool ranked = ranks_[byte] != 0;
        bool read = (ranked || !joining[byte]) && readFirstWeights(icu, std::u16string_view(&code, 1), weights[byte]);
        if (ranked && (!read || weights[byte].size() != 1))
            return;
        if (read && weights[byte].size() <= std::tuple_size_v<decltype(firstLevel::ranks)>) {
            placing[byte] = true;
            fewer[byte] = ranked || weights[byte].empty() || QChar(code).isLetter();
        }
    }
    std::vector<uint32_t> joined;
    std::vector<uint32_t> letter;
    for (unsigned pair = 0; pair < joined_.size(); ++pair) {
        const char16_t chars[] = {windows1252ToUnicode(static_cast<unsigned char>(pair >> 8)),
                                  windows1252ToUnicode(static_cast<unsigned char>(pair & 0xFF))};
        if (joined_[pair] && readFirstWeights(icu, std::u16string_view(chars, 2), letter))
            joined.insert(joined.end(), letter.begin(), letter.end());
    }
    if (!rankFirstLevels(icu, weights, placing, joined, false) && !rankFirstLevels(icu, weights, placing, {}, true))
        rankFirstLevels(icu, weights, fewer, {}, true);
}

// False, and nothing changed, where the weights of the placing characters
// and the others given do not fit the ranks (without widen, seven bits of
// them) or would part the ranked characters' order.
bool asciiCollation::rankFirstLevels(UCollator* icu, const std::array<std::vector<uint32_t>, 256>& weights,
                                     const std::bitset<256>& placing, const std::vector<uint32_t>& others,
                                     bool widen)
{
    std::vector<uint32_t> all = others;
    for (unsigned c = 0; c < 256; ++c)
        if (placing[c])
            all.insert(all.end(), weights[c].begin(), weights[c].end());
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    if (all.size() > (widen ? UINT8_MAX : INT8_MAX))
        return false;
    std::array<firstLevel, 256> levels{};
    for (unsigned c = 0; c < 256; ++c) {
        if (!placing[c])
            continue;
        levels[c].known = true;
        for (uint32_t weight : weights[c]) {
            auto at = std::lower_bound(all.begin(), all.end(), weight) - all.begin();
            levels[c].ranks[levels[c].count++] = static_cast<uint8_t>(at + 1);
        }
    }
    // The ranked characters must keep their order and stay apart.
    for (unsigned a = 0; a < 128; ++a)
        for (unsigned b = 0; b < 128; ++b)
            if (ranks_[a] != 0 && ranks_[b] != 0 &&
                signOf(levels[a].ranks[0] - levels[b].ranks[0]) != signOf(ranks_[a] - ranks_[b]))
                return false;
    firstLevels_ = levels;
    firstWeights_ = all;
    wide_ = all.size() > 127;
    for (unsigned c = 0; c < 256; ++c) {
        firstRanks_[c] = levels[c].known && levels[c].count == 1 ? levels[c].ranks[0] : 0;
        if (ranks_[c] != 0)
            ranks_[c] = firstRanks_[c];
    }
    dropUnplaced(icu);
    return true;
}

// A character without a rank whose first ranks do not order two-character
// texts as the collation's first level does, against every other with
// first ranks, in either order and before the least and the greatest
// ranked character, has none.
void asciiCollation::dropUnplaced(UCollator* icu)
{
    std::vector<unsigned char> placed;
    for (unsigned c = 0; c < 256; ++c)
        if (firstLevels_[c].known)
            placed.push_back(static_cast<unsigned char>(c));
    auto byRank = [this](unsigned char a, unsigned char b) {
        return (ranks_[a] == 0 ? 256 : ranks_[a]) < (ranks_[b] == 0 ? 256 : ranks_[b]);
    };
    unsigned char least = *std::min_element(placed.begin(), placed.end(), byRank);
    unsigned char greatest = *std::max_element(placed.begin(), placed.end(), [this](unsigned char a, unsigned char b) {
        return ranks_[a] < ranks_[b];
    });
    auto text = [](unsigned char a, unsigned char b) {
        return std::u16string{windows1252ToUnicode(a), windows1252ToUnicode(b)};
    };
    // Texts with two characters the collation may join are left out.
    auto agrees = [&](unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
        char both[] = {static_cast<char>(a), static_cast<char>(b)};
        char others[] = {static_cast<char>(c), static_cast<char>(d)};
        int expected = compareFirstLevels(gstrSlice(both, 2), gstrSlice(others, 2));
        return expected == 0 || joins(a, b) || joins(c, d) || compareAt(icu, text(a, b), text(c, d)) == expected;
    };
    for (unsigned char x : placed) {
        if (ranks_[x] != 0)
            continue;
        for (unsigned char y : placed) {
            if (!firstLevels_[y].known)
                continue;
            if (!agrees(x, y, y, x) || !agrees(x, least, y, greatest) || !agrees(x, greatest, y, least)) {
                firstLevels_[x] = {};
                firstRanks_[x] = 0;
                break;
            }
        }
    }
}

// A character's rank counts the characters before it. A character the
// collation expands has none, and two that it ranks alike leave the ranks
// unsure.
bool asciiCollation::readRanks(const QCollator& exact, const std::bitset<128>& expanding)
{
    std::vector<char> chars;
    for (char c : smallCharacters())
        if (!expanding[static_cast<unsigned char>(c)])
            chars.push_back(c);
    for (char c : chars) {
        int before = 1;
        for (char d : chars) {
            int order = compareTexts(exact, {&d, 1}, {&c, 1});
            if (order == 0 && d != c)
                return false;
            before += order < 0 ? 1 : 0;
        }
        ranks_[static_cast<unsigned char>(c)] = static_cast<uint8_t>(before);
    }
    return true;
}

// A capital takes its small letter's rank where it stands where that letter
// stands among the other characters, and after or before it as the other
// capitals do.
void asciiCollation::rankCapitals(const QCollator& exact)
{
    int capitalAfter = capitalsFirst_ ? -1 : 1;
    for (char capital = 'A'; capital <= 'Z'; ++capital) {
        char small = static_cast<char>(capital + 32);
        int ownRank = rank(static_cast<unsigned char>(small));
        bool placed = ownRank != 0 && compareTexts(exact, {&capital, 1}, {&small, 1}) == capitalAfter;
        for (char other : smallCharacters()) {
            int otherRank = rank(static_cast<unsigned char>(other));
            if (placed && other != small && otherRank != 0)
                placed = compareTexts(exact, {&capital, 1}, {&other, 1}) == signOf(ownRank - otherRank);
        }
        if (placed)
            ranks_[static_cast<unsigned char>(capital)] = static_cast<uint8_t>(ownRank);
    }
}

// Each character by itself, in either order after the other, the first
// difference deciding over what follows, and a text before the longer ones
// it starts; texts with two characters the collation may join left out.
bool asciiCollation::agreesWith(const QCollator& exact) const
{
    std::vector<char> chars;
    for (char c : smallCharacters())
        if (rank(static_cast<unsigned char>(c)) != 0)
            chars.push_back(c);
    const char more = '1';
    const char less = '0';
    if (rank(more) <= rank(less) || rank(less) == 0)
        return false;
    for (char x : chars) {
        if (compareTexts(exact, {}, {&x, 1}) >= 0)
            return false;
        for (char y : chars) {
            int expected = signOf(rank(static_cast<unsigned char>(x)) - rank(static_cast<unsigned char>(y)));
            const char xy[] = {x, y};
            const char yx[] = {y, x};
            const char xMore[] = {x, more};
            const char yLess[] = {y, less};
            if (!joins(x, y) && !joins(y, x) && compareTexts(exact, {xy, 2}, {yx, 2}) != expected)
                return false;
            if (!joins(x, more) && !joins(y, less) &&
                compareTexts(exact, {xMore, 2}, {yLess, 2}) != (expected != 0 ? expected : 1))
                return false;
            if (!joins(x, y) && compareTexts(exact, {&x, 1}, {xy, 2}) >= 0)
                return false;
        }
    }
    return true;
}

// Texts that differ only by case go by the case of the first letter where
// they differ, and a later difference of rank outweighs it.
bool asciiCollation::casesAgreeWith(const QCollator& exact) const
{
    int smallFirst = capitalsFirst_ ? 1 : -1;
    for (char x = 'a'; x <= 'z'; ++x) {
        char capitalX = static_cast<char>(x - 32);
        if (rank(static_cast<unsigned char>(capitalX)) == 0)
            continue;
        const char capitalMore[] = {capitalX, '1'};
        const char smallLess[] = {x, '0'};
        if (!joins(x, '1') && !joins(x, '0') && compareTexts(exact, {capitalMore, 2}, {smallLess, 2}) != 1)
            return false;
        for (char y = 'a'; y <= 'z'; ++y) {
            char capitalY = static_cast<char>(y - 32);
            if (rank(static_cast<unsigned char>(capitalY)) == 0 || joins(x, y))
                continue;
            const char smallCapital[] = {x, capitalY};
            const char capitalSmall[] = {capitalX, y};
            if (compareTexts(exact, {smallCapital, 2}, {capitalSmall, 2}) != smallFirst)
                return false;
        }
    }
    return true;
}

int asciiCollation::compareFirstLevels(const gstrSlice& a, const gstrSlice& b) const
{
    // The next rank of a text from its character (or joined pair) at and
    // that one's part-th rank on; 0 at its end.
    auto next = [this](const gstrSlice& text, int32_t& at, uint8_t& part) -> uint8_t {
        while (at < text.length()) {
            auto c = static_cast<unsigned char>(text[at]);
            const firstLevel* level = &firstLevels_[c];
            int32_t width = 1;
            if (at + 1 < text.length() && joins(c, static_cast<unsigned char>(text[at + 1]))) {
                if (const firstLevel* pair = joinedLevel(c, static_cast<unsigned char>(text[at + 1]))) {
                    level = pair;
                    width = 2;
                }
            }
            if (part < level->count)
                return level->ranks[part++];
            at += width;
            part = 0;
        }
        return 0;
    };
    int32_t i = 0;
    int32_t j = 0;
    uint8_t k = 0;
    uint8_t l = 0;
    for (;;) {
        uint8_t x = next(a, i, k);
        uint8_t y = next(b, j, l);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

// The first ranks of a text of Windows-1252 characters, its joined pairs
// read from the left; nothing where a character or pair has none.
std::optional<std::vector<uint8_t>> asciiCollation::firstRanksOf(const std::vector<unsigned char>& text) const
{
    std::vector<uint8_t> ranks;
    for (size_t i = 0; i < text.size(); ++i) {
        const firstLevel* level = &firstLevels_[text[i]];
        if (i + 1 < text.size() && joins(text[i], text[i + 1]) && !readApart(text[i], text[i + 1])) {
            level = joinedLevel(text[i], text[i + 1]);
            if (!level)
                return std::nullopt;
            ++i;
        }
        if (!level->known)
            return std::nullopt;
        ranks.insert(ranks.end(), level->ranks.begin(), level->ranks.begin() + level->count);
    }
    return ranks;
}

// Each pair of characters the collation joins, both of them placed, whose
// first weights all have ranks, has those ranks where it reads so beside
// every placed character, before it and after it, as the collation reads
// the three: a longer letter the pair starts, or a character before it that
// changes its weights, would not. A pair the collation reads as its two
// characters, as a pair in a case it does not join is read, is read apart
// where it reads so beside every placed character. A pair that fails is
// dropped, and the others looked at again, as texts that hold it are then
// left to the collation.
void asciiCollation::rankJoinedLetters(UCollator* icu)
{
    if (firstWeights_.empty())
        return;
    std::vector<uint32_t> weights;
    auto collated = [&](const std::vector<unsigned char>& text) -> std::optional<std::vector<uint8_t>> {
        std::u16string chars;
        for (unsigned char c : text)
            chars += windows1252ToUnicode(c);
        if (!readFirstWeights(icu, chars, weights))
            return std::nullopt;
        std::vector<uint8_t> ranks;
        for (uint32_t weight : weights) {
            auto at = std::lower_bound(firstWeights_.begin(), firstWeights_.end(), weight);
            if (at == firstWeights_.end() || *at != weight)
                return std::nullopt;
            ranks.push_back(static_cast<uint8_t>(at - firstWeights_.begin() + 1));
        }
        return ranks;
    };
    std::vector<unsigned char> placed;
    for (unsigned c = 0; c < 256; ++c)
        if (firstLevels_[c].known)
            placed.push_back(static_cast<unsigned char>(c));
    auto ranksApart = [this](unsigned char first, unsigned char second) {
        std::vector<uint8_t> ranks;
        for (unsigned char c : {first, second})
            ranks.insert(ranks.end(), firstLevels_[c].ranks.begin(), firstLevels_[c].ranks.begin() + firstLevels_[c].count);
        return ranks;
    };
    std::vector<uint16_t> pairs;
    for (unsigned pair = 0; pair < joined_.size(); ++pair) {
        auto first = static_cast<unsigned char>(pair >> 8);
        auto second = static_cast<unsigned char>(pair & 0xFF);
        if (!joined_[pair] || !firstLevels_[first].known || !firstLevels_[second].known)
            continue;
        std::optional<std::vector<uint8_t>> ranks = collated({first, second});
        if (!ranks || ranks->empty() || ranks->size() > std::tuple_size_v<decltype(firstLevel::ranks)>)
            continue;
        pairs.push_back(static_cast<uint16_t>(pair));
        if (ranks == ranksApart(first, second)) {
            apart_[pair] = true;
            continue;
        }
        firstLevel level{true, static_cast<uint8_t>(ranks->size()), {}};
        std::copy(ranks->begin(), ranks->end(), level.ranks.begin());
        joinedLevels_[static_cast<uint16_t>(pair)] = level;
    }
    auto readsAsCollated = [&](const std::vector<unsigned char>& text) {
        std::optional<std::vector<uint8_t>> ranks = firstRanksOf(text);
        return !ranks || ranks == collated(text);
    };
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (uint16_t pair : pairs) {
            auto first = static_cast<unsigned char>(pair >> 8);
            auto second = static_cast<unsigned char>(pair & 0xFF);
            if (!apart_[pair] && !joinedLevels_.contains(pair))
                continue;
            bool holds = std::all_of(placed.begin(), placed.end(), [&](unsigned char other) {
                return readsAsCollated({first, second, other}) && readsAsCollated({other, first, second});
            });
            if (!holds) {
                dropped = true;
                apart_[pair] = false;
                joinedLevels_.erase(pair);
            }
        }
    }
}

int asciiCollation::compare(const gstrSlice& a, const gstrSlice& b) const
{
    int32_t common = std::min(a.length(), b.length());
    for (int32_t i = 0; i < common; ++i) {
        uint8_t x = ranks_[static_cast<unsigned char>(a[i])];
        uint8_t y = ranks_[static_cast<unsigned char>(b[i])];
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.length() != b.length())
        return a.length() < b.length() ? -1 : 1;
    return compareCase(a.data(), b.data(), a.length());
}
