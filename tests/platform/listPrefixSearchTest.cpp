#include "platform/listPrefixSearch.h"

#include "platform/sortedItems.h"
#include "platform/textCodec.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

gstrSlice sliceOf(const std::string& text) { return gstrSlice(text.data(), static_cast<int32_t>(text.size())); }

// Texts as a station's tags and names are, in Windows-1252: words of
// letters of either case, digits, underscores and blanks, with accented
// letters, symbols and a soft hyphen among them, many starting alike, some
// equal, some equal but for case or accents.
std::vector<std::string> stationTexts(unsigned seed)
{
    static const std::string pieces[] = {"a", "b", "c", "e", "h", "s", "u", "m", "z", "A", "B", "C", "E", "S", "M",
                                         "0", "1", "9", "_", " ", "\xE9", "\xC9", "\xE8", "\xFC", "\xC4", "\xF8",
                                         "\xC6", "\xF0", "\xDE", "\xB0", "\x97", "\xA5", "\xA7", "\xBD", "\xAB",
                                         "\xBB", "\x89", "\xAD", "sum", "SUM", "pump", "__"};
    std::mt19937 random(seed);
    auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    std::vector<std::string> texts;
    for (int i = 0; i < 1200; ++i) {
        if (!texts.empty() && below(5) == 0) {
            std::string earlier = texts[below(texts.size())];
            for (char& c : earlier)
                if (below(3) == 0 && ((c | 32) >= 'a' && (c | 32) <= 'z'))
                    c = static_cast<char>(c ^ 32);
            texts.push_back(earlier);
            continue;
        }
        std::string text;
        for (size_t n = below(7); n > 0; --n)
            text += pieces[below(std::size(pieces))];
        texts.push_back(text);
    }
    return texts;
}

// What a look at every row finds: the first row at or after from, else the
// first before it, whose text starts with typed, case ignored.
long lookedFor(const std::vector<std::string>& rows, const QString& typed, size_t from)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        size_t row = (from + k) % rows.size();
        if (toUiText(sliceOf(rows[row])).startsWith(typed, Qt::CaseInsensitive))
            return static_cast<long>(row);
    }
    return -1;
}

std::vector<std::string> sortedIn(const QLocale& locale, const std::vector<std::string>& texts)
{
    std::vector<uint32_t> order =
        listCollation(locale).sorted(texts.size(), [&texts](size_t i) { return sliceOf(texts[i]); });
    std::vector<std::string> rows;
    for (uint32_t i : order)
        rows.push_back(texts[i]);
    return rows;
}

// In languages that join none of the letters typed, the search over the
// order finds what a look at every row finds, for every start a user types
// from: the starts of the rows' texts in either case, letters no row starts
// with, a character outside Windows-1252, and nothing at all.
TEST(listPrefixSearch, FindsWhatALookAtEveryRowFinds)
{
    unsigned seed = 11;
    for (const char* name : {"en_US", "C", "fr_FR", "is_IS", "de_DE", "sv_SE", "ja_JP"}) {
        SCOPED_TRACE(name);
        QLocale locale{QString::fromLatin1(name)};
        std::vector<std::string> rows = sortedIn(locale, stationTexts(++seed));
        listPrefixSearch search(locale);
        auto textAt = [&rows](size_t row) { return sliceOf(rows[row]); };
        std::mt19937 random(seed);
        auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
        for (int query = 0; query < 600; ++query) {
            QString typed = toUiText(sliceOf(rows[below(rows.size())]));
            typed.truncate(static_cast<qsizetype>(below(static_cast<size_t>(typed.size()) + 1)));
            typed = below(2) == 0 ? typed.toUpper() : below(2) == 0 ? typed.toLower() : typed;
            if (query % 10 == 0)
                typed = query % 20 == 0 ? QStringLiteral("Q\u0151") : typed + QChar(u'z');
            size_t from = below(rows.size());
            ASSERT_EQ(search.find(rows.size(), textAt, typed, from), lookedFor(rows, typed, from))
                << typed.toStdString() << " from " << from;
        }
        EXPECT_EQ(search.find(0, textAt, u"a", 0), -1);
    }
}

// Where a language reads two letters as one, the letters typed are read as
// the language reads them: a typed "c" finds the Czech words of "c", a typed
// "ch" those of "ch", which sort after "h"; a Dane's "aa" is an "\xE5".
TEST(listPrefixSearch, TypedLettersAreReadAsTheLanguageJoinsThem)
{
    struct row {
        const char* locale;
        std::vector<std::string> texts;
        const char* typed;
        const char* found;
    };
    const row rows[] = {
        {"cs_CZ", {"chata", "cesta", "hora", "Chyba"}, "c", "cesta"},
        {"cs_CZ", {"chata", "cesta", "hora", "Chyba"}, "CH", "chata"},
        {"cs_CZ", {"chata", "hora"}, "c", nullptr},
        {"da_DK", {"Aabenraa", "abe", "\xE5" "en", "zebra"}, "a", "abe"},
        {"da_DK", {"Aabenraa", "abe", "\xE5" "en", "zebra"}, "aa", "Aabenraa"},
        {"hu_HU", {"csap", "cukor", "dzsem", "dal"}, "cs", "csap"},
        {"hu_HU", {"csap", "cukor", "dzsem", "dal"}, "d", "dal"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + r.typed);
        QLocale locale{QString::fromLatin1(r.locale)};
        std::vector<std::string> sorted = sortedIn(locale, r.texts);
        long found = listPrefixSearch(locale).find(
            sorted.size(), [&sorted](size_t i) { return sliceOf(sorted[i]); }, QString::fromLatin1(r.typed), 0);
        if (!r.found)
            EXPECT_EQ(found, -1);
        else
            EXPECT_EQ(found >= 0 ? sorted[static_cast<size_t>(found)] : "", r.found);
    }
}

} // namespace
