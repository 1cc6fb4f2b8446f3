#include "platform/asciiCollation.h"

#include "foundation/textEncodings.h"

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

bool isPrintable(char16_t c) { return c >= 0x20 && c <= 0x7E; }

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

struct closeCollator {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
struct closeSet {
    void operator()(USet* set) const { uset_close(set); }
};
using icuCollator = std::unique_ptr<UCollator, closeCollator>;
using icuSet = std::unique_ptr<USet, closeSet>;

// ICU's collator of the locale, opened by the name QCollator opens its own
// by, with the settings QCollator gives it; null when ICU has none.
icuCollator openIcuCollator(const QLocale& locale)
{
    QByteArray name = locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    icuCollator collator(ucol_open(name.constData(), &status));
    if (U_FAILURE(status))
        return nullptr;
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
    return U_FAILURE(status) ? nullptr : std::move(collator);
}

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

// Marks in joining the Windows-1252 characters that a text the collation
// reads as one may take in with characters after them: every one that
// decomposes to a character of that text. A letter with accents that the
// collation reads as one (Czech c with a caron, and so c with a cedilla
// and a caron) is met within one character alone, as no character of
// Windows-1252 starts with an accent, and what it weighs is read with that
// character's. False when ICU cannot tell.
bool markJoining(std::u16string_view joined, std::bitset<256>& joining)
{
    std::u16string parts = decomposed(joined);
    if (parts.empty())
        return false;
    if (parts.size() > 1 &&
        std::all_of(parts.begin() + 1, parts.end(), [](char16_t c) { return u_getCombiningClass(c) != 0; }))
        return true;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const std::u16string& own = windowsDecompositions()[byte];
        if (own.empty())
            return false;
        if (std::any_of(own.begin(), own.end(), [&parts](char16_t c) { return parts.find(c) != std::u16string::npos; }))
            joining[byte] = true;
    }
    return true;
}

// The texts the collator reads as one and the characters it reads as more
// than one, each as it calls them, and every Windows-1252 character of a
// text it reads as one in joining; false when it cannot tell.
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
        if (length > 0 && !markJoining(std::u16string_view(text.data(), static_cast<size_t>(length)), joining))
            return false;
        if (length >= 2 && isPrintable(text[0]) && isPrintable(text[1]))
            joined(static_cast<unsigned char>(text[0]), static_cast<unsigned char>(text[1]));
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

struct closeElements {
    void operator()(UCollationElements* elements) const { ucol_closeElements(elements); }
};

// Whether the collator gives the character one weight at its first level:
// one element with a first weight, the halves of a long one counted once,
// and any others (its accents) none.
bool weighsOnceFirst(const UCollator* collator, UChar c)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCollationElements, closeElements> elements(ucol_openElements(collator, &c, 1, &status));
    if (U_FAILURE(status))
        return false;
    constexpr int32_t continuation = 0xC0;
    int weights = 0;
    for (int32_t element = ucol_next(elements.get(), &status); element != UCOL_NULLORDER && U_SUCCESS(status);
         element = ucol_next(elements.get(), &status)) {
        if (ucol_primaryOrder(element) != 0 && (element & continuation) != continuation)
            ++weights;
    }
    return U_SUCCESS(status) && weights == 1;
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
        for (unsigned char b : {folded(second), capital(second)})
            joined_[(static_cast<unsigned>(a) << 7) | b] = true;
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
    return order;
}

// The characters with a rank and the letters that weigh once at the first
// level, none of them joined, are ranked again in the order of their first
// weights, the ranked ones keeping theirs; a letter whose ranks do not
// order it against the others in two-letter texts, in either order and
// before the least and the greatest character, has none. Where the ranks
// would no longer fit, or the first weights would not keep the ranks'
// order, only the ranked characters have first ranks.
void asciiCollation::rankFirstLevels(UCollator* icu, const std::bitset<256>& joining)
{
    firstRanks_ = ranks_;
    UErrorCode status = U_ZERO_ERROR;
    ucol_setAttribute(icu, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    ucol_setStrength(icu, UCOL_PRIMARY);
    if (U_FAILURE(status))
        return;
    std::vector<unsigned char> chars;
    std::vector<unsigned char> letters;
    for (unsigned c = 0x20; c <= 0xFF; ++c) {
        auto byte = static_cast<unsigned char>(c);
        char16_t code = windows1252ToUnicode(byte);
        if (ranks_[byte] != 0) {
            chars.push_back(byte);
        } else if (QChar(code).isLetter() && !joining[byte] && weighsOnceFirst(icu, code)) {
            chars.push_back(byte);
            letters.push_back(byte);
        }
    }
    auto text = [](std::initializer_list<unsigned char> bytes) {
        std::u16string chars;
        for (unsigned char byte : bytes)
            chars.push_back(windows1252ToUnicode(byte));
        return chars;
    };
    std::stable_sort(chars.begin(), chars.end(),
                     [&](unsigned char a, unsigned char b) { return compareAt(icu, text({a}), text({b})) < 0; });
    std::array<uint8_t, 256> first{};
    std::array<uint8_t, 128> renamed{};
    int rank = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i == 0 || compareAt(icu, text({chars[i - 1]}), text({chars[i]})) != 0)
            ++rank;
        first[chars[i]] = static_cast<uint8_t>(rank);
        uint8_t own = ranks_[chars[i]];
        if (own != 0) {
            if (renamed[own] != 0 && renamed[own] != rank)
                return;
            renamed[own] = static_cast<uint8_t>(rank);
        }
    }
    if (rank >= 128)
        return;
    // The ranked characters must keep their order and stay apart.
    for (unsigned a = 0; a < 128; ++a)
        for (unsigned b = 0; b < 128; ++b)
            if (ranks_[a] != 0 && ranks_[b] != 0 && signOf(first[a] - first[b]) != signOf(ranks_[a] - ranks_[b]))
                return;
    auto least = std::min_element(chars.begin(), chars.end(), [&](auto a, auto b) { return first[a] < first[b]; });
    auto greatest = std::max_element(chars.begin(), chars.end(), [&](auto a, auto b) { return first[a] < first[b]; });
    for (unsigned char x : letters) {
        for (unsigned char y : chars) {
            int expected = signOf(first[x] - first[y]);
            if (compareAt(icu, text({x, y}), text({y, x})) != expected ||
                compareAt(icu, text({x, *least}), text({y, *greatest})) != (expected != 0 ? expected : -1) ||
                compareAt(icu, text({x, *greatest}), text({y, *least})) != (expected != 0 ? expected : 1)) {
                first[x] = 0;
                break;
            }
        }
    }
    for (unsigned c = 0; c < 256; ++c)
        if (ranks_[c] != 0)
            ranks_[c] = first[c];
    firstRanks_ = first;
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
