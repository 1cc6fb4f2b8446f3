#include "platform/asciiCollation.h"

#include <QCollator>
#include <QLocale>

#include <unicode/ucol.h>
#include <unicode/uset.h>

#include <algorithm>
#include <memory>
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

// The texts the collator reads as one and the characters it reads as more
// than one, each as it calls them; false when it cannot tell.
template <class Joined, class Expanding>
bool readJoins(const UCollator* collator, const Joined& joined, const Expanding& expanding)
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
    icuCollator icu = openIcuCollator(exact.locale());
    asciiCollation order;
    std::bitset<128> expanding;
    auto join = [&order](unsigned char a, unsigned char b) { order.join(a, b); };
    auto expand = [&expanding](unsigned char c) { expanding[c] = true; };
    if (!icu || !readJoins(icu.get(), join, expand) || !order.readRanks(exact, expanding) ||
        !ranksAgree(icu.get(), order))
        return std::nullopt;
    int capitalFirst = compareTexts(exact, "A", "a");
    if (capitalFirst == 0)
        return std::nullopt;
    order.capitalsFirst_ = capitalFirst < 0;
    order.rankCapitals(exact);
    if (!order.agreesWith(exact) || !order.casesAgreeWith(exact))
        return std::nullopt;
    return order;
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
