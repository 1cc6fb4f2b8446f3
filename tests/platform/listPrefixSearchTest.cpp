#include "platform/listPrefixSearch.h"

#include "platform/listMarks.h"
#include "platform/prefixMarks.h"
#include "platform/sortedItems.h"
#include "platform/textCodec.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

gstrSlice sliceOf(const std::string& text) { return gstrSlice(text.data(), static_cast<int32_t>(text.size())); }

// The languages the lists are sorted in: the C locale's order by codes, and
// collations that tailor accents, joined letters (Czech "ch", Danish "aa",
// Hungarian "cs", "dzs", "ssz"), the Turkish "I" and the Lithuanian "y".
const char* const languages[] = {"C",     "en_US", "cs_CZ", "hu_HU", "sv_SE", "de_DE",
                                 "tr_TR", "lt_LT", "da_DK", "fr_FR", "is_IS"};

std::mt19937& random()
{
    static std::mt19937 generator(1187);
    return generator;
}

size_t below(size_t n) { return static_cast<size_t>(random()() % n); }

// Texts as a station's tags and names are, in Windows-1252: words of letters
// of either case, digits, underscores, dots and blanks, with accented
// letters, letters a language joins or reads as two, the Turkish "I",
// symbols, controls and a soft hyphen among them, many starting alike, some
// equal, some equal but for case or accents.
std::vector<std::string> stationTexts(size_t count)
{
    static const std::string pieces[] = {
        "a", "b", "c", "e", "h", "i", "I", "s", "u", "y", "z", "A", "C", "E", "S", "Z", "0", "1", "9", "_", ".", " ",
        "\xE9", "\xC9", "\xE8", "\xFC", "\xC4", "\xE5", "\xC5", "\xF8", "\xC6", "\xE6", "\xDF", "\xF0", "\xDE",
        "\xB0", "\x97", "\xB7", "\x8A", "\x9A", "\xAD", "\x01", "aa", "Aa", "aA", "ch", "cH", "Ch", "cs", "cS",
        "CS", "sz", "sZ", "dz", "dzs", "ddz", "ssz", "ccs", "gy", "ll", "l\xB7", "ss", "ae", "IN", "in", "SITE",
        "pump", "PUMP", "LET"};
    std::vector<std::string> texts;
    while (texts.size() < count) {
        if (!texts.empty() && below(4) == 0) {
            std::string earlier = texts[below(texts.size())];
            for (char& c : earlier) {
                if (below(3) == 0 && ((c | 32) >= 'a' && (c | 32) <= 'z'))
                    c = static_cast<char>(c ^ 32);
            }
            if (below(3) == 0)
                earlier += pieces[below(std::size(pieces))];
            texts.push_back(earlier);
            continue;
        }
        std::string text;
        for (size_t n = below(8); n > 0; --n)
            text += pieces[below(std::size(pieces))];
        texts.push_back(text);
    }
    return texts;
}

// A run of tags alike but for accents, in either case: most without one,
// some with one or more accented letters where the others have their base
// letters.
std::vector<std::string> accentedRun(size_t count)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < count; ++i) {
        std::string tag = "ELECTROVANNE_" + std::to_string(below(100000));
        for (size_t accents = below(40) == 0 ? 1 + below(3) : 0; accents > 0; --accents)
            tag[below(12)] = "\xC9\xE9\xC8\xC1\xD3"[below(5)];
        if (below(5) == 0)
            tag[below(tag.size())] |= 32;
        texts.push_back(tag);
    }
    return texts;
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

// What a look at every row finds: the first row at or after from, else the
// first before it, whose window text starts with typed, case ignored as
// Qt's item views ignore it.
long lookedFor(const std::vector<std::string>& rows, const QString& typed, size_t from)
{
    for (size_t k = 0; k < rows.size(); ++k) {
        size_t row = (from + k) % rows.size();
        if (toUiText(sliceOf(rows[row])).startsWith(typed, Qt::CaseInsensitive))
            return static_cast<long>(row);
    }
    return -1;
}

// A text a user types into the list: the start of a row's text, in the
// row's case, in one case, in a case of each letter's own, with an accent
// changed, or with more typed after it; or a character no row holds.
QString typedFrom(const std::vector<std::string>& rows)
{
    QString typed = toUiText(sliceOf(rows[below(rows.size())]));
    typed.truncate(static_cast<qsizetype>(below(static_cast<size_t>(typed.size()) + 1)));
    switch (below(6)) {
    case 0: typed = typed.toUpper(); break;
    case 1: typed = typed.toLower(); break;
    case 2:
        for (QChar& c : typed)
            c = below(2) == 0 ? c.toUpper() : c.toLower();
        break;
    case 3:
        if (!typed.isEmpty())
            typed[static_cast<qsizetype>(below(static_cast<size_t>(typed.size())))] = QChar(u"e\u00E9E\u00C9aAsS"[below(8)]);
        break;
    case 4: typed += QChar(u"aAzsShH\u00E5\u00B7"[below(9)]); break;
    default: break;
    }
    if (below(40) == 0)
        typed += QChar(below(2) == 0 ? u'\u0131' : u'\u0151');
    return typed;
}

// The rows' marks, made on first use, as a list makes them when a search
// asks.
class markedRows {
public:
    markedRows(const std::vector<std::string>& rows, const prefixLetters& letters) : rows_(rows), letters_(letters) {}

    const prefixMarks* operator()(size_t = 0, size_t = 0)
    {
        if (!marks_) {
            marks_.emplace(rows_.size());
            for (size_t row = 0; row < rows_.size(); ++row)
                marks_->mark(row, sliceOf(rows_[row]), letters_);
        }
        return &*marks_;
    }

private:
    const std::vector<std::string>& rows_;
    const prefixLetters& letters_;
    std::optional<prefixMarks> marks_;
};

// In every language, for every start a user types from, the search finds
// what a look at every row finds, whether or not the list has the rows'
// marks to give, and whether it has read none of them, half or all when
// the key comes: station texts, and runs of tags alike but for accents.
TEST(listPrefixSearch, FindsWhatALookAtEveryRowFinds)
{
    for (const char* name : languages) {
        SCOPED_TRACE(name);
        QLocale locale{QString::fromLatin1(name)};
        listPrefixSearch search(locale);
        for (const std::vector<std::string>& texts : {stationTexts(1500), accentedRun(1500)}) {
            std::vector<std::string> rows = sortedIn(locale, texts);
            auto textAt = [&rows](size_t row, QString&) -> listedText { return sliceOf(rows[row]); };
            markedRows marks(rows, search.letters());
            for (int query = 0; query < 800; ++query) {
                QString typed = typedFrom(rows);
                size_t from = below(rows.size());
                long expected = lookedFor(rows, typed, from);
                ASSERT_EQ(search.find(rows.size(), textAt, typed, from), expected)
                    << typed.toStdString() << " from " << from;
                ASSERT_EQ(search.find(rows.size(), textAt, typed, from, std::ref(marks)), expected)
                    << typed.toStdString() << " from " << from << ", marked";
                for (size_t readBefore : {size_t{0}, rows.size() / 2}) {
                    listMarks partly;
                    partly.of(rows.size(), textAt, search.letters(), readBefore);
                    auto partlyRead = [&](size_t first, size_t end) {
                        return partly.of(rows.size(), textAt, search.letters(), 0, first, end);
                    };
                    ASSERT_EQ(search.find(rows.size(), textAt, typed, from, partlyRead), expected)
                        << typed.toStdString() << " from " << from << ", " << readBefore << " marks read";
                }
            }
            EXPECT_EQ(search.find(0, textAt, u"a", 0), -1);
        }
    }
}

// A row whose text starts with what was typed is found whatever its
// language reads there: a Turkish capital "I" that goes with the dotless i,
// letters a language joins in one case and not in another (Danish "aA",
// Hungarian "sZ", "cS"), and a letter joined past the end of what was typed
// (Czech "ch" after a typed "c").
TEST(listPrefixSearch, FindsWhatWasTypedWhateverTheLanguageReadsThere)
{
    struct row {
        const char* locale;
        std::vector<std::string> texts;
        const char* typed;
        const char* found;
    };
    const row rows[] = {
        {"tr_TR", {"HEATER_2", "INLET_1", "inlet_0", "JET"}, "in", "INLET_1"},
        {"tr_TR", {"SITE04.RIVER_OUTFALL_07", "SITE04.RAMP", "site04.ramp_2"}, "site04.ri", "SITE04.RIVER_OUTFALL_07"},
        {"da_DK", {"AlphaAlarm", "alphabet", "Alpha\xC5"}, "alphaa", "AlphaAlarm"},
        {"hu_HU", {"GasZone", "gas", "Gaszt"}, "gasz", "GasZone"},
        {"hu_HU", {"cSapat", "csap", "cukor"}, "cs", "cSapat"},
        {"cs_CZ", {"cSapat", "chata", "cukor"}, "cs", "cSapat"},
        {"cs_CZ", {"chata", "hora"}, "c", "chata"},
        {"cs_CZ", {"CHATA", "cesta", "hora"}, "ch", "CHATA"},
        {"da_DK", {"Aabenraa", "abe", "\xE5" "en", "zebra"}, "aa", "Aabenraa"},
        {"da_DK", {"Aabenraa", "\xE5" "en"}, "\xE5", "\xE5" "en"},
        {"hu_HU", {"dzsem", "dal", "dz"}, "dzs", "dzsem"},
        {"lt_LT", {"yra", "Ypatingas", "iki"}, "yp", "Ypatingas"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + r.typed);
        QLocale locale{QString::fromLatin1(r.locale)};
        std::vector<std::string> sorted = sortedIn(locale, r.texts);
        long found = listPrefixSearch(locale).find(
            sorted.size(), [&sorted](size_t i, QString&) -> listedText { return sliceOf(sorted[i]); },
            toUiText(gstrSlice(r.typed)), 0);
        ASSERT_GE(found, 0);
        EXPECT_EQ(sorted[static_cast<size_t>(found)], r.found);
    }
}

// Every two characters whose weights at the first level are not the first
// one's followed by the second's start a letter the language joins, as the
// search knows the joins: in each language, the first weights of a text
// that starts with what was typed start with those of the typed text, but
// where a joined letter goes on past it.
TEST(listPrefixSearch, KnowsEveryLetterThatChangesTheWeightsOfTheOnesBefore)
{
    for (const char* name : languages) {
        SCOPED_TRACE(name);
        prefixLetters letters{QLocale(QString::fromLatin1(name))};
        if (!letters.firstLevel())
            continue;
        for (int a = 1; a < 256; ++a) {
            std::u16string first(1, windows1252ToUnicode(static_cast<unsigned char>(a)));
            std::string alone = letters.keyOf(first);
            for (int b = 1; b < 256; ++b) {
                std::u16string pair = first + windows1252ToUnicode(static_cast<unsigned char>(b));
                bool keepsFirst = letters.keyOf(pair).compare(0, alone.size(), alone) == 0;
                ASSERT_TRUE(keepsFirst || letters.joinedAtStart(pair) == 2 || letters.startsLongerJoin(pair))
                    << a << " " << b;
            }
        }
    }
}

// Typing into a run of tags alike but for an accent reads a few of its rows
// at each letter, not the run: the rows' marks pass over those that cannot
// start with what was typed. So too where the one letter apart lies past
// many plain ones: a Lithuanian "Y", read as an "I".
TEST(listPrefixSearch, PassesOverARunAlikeButForAccents)
{
    struct run {
        const char* tag;
        const char* odd;
        const char* typed;
        // From this many letters typed, only the odd one starts with them.
        qsizetype oddFrom;
        std::vector<const char*> languages;
    };
    const run runs[] = {
        {"ELECTROVANNE_", "\xC9LECTROVANNE_9999999", "\xE9lectrovanne_9", 1, {"en_US", "fr_FR", "de_DE", "tr_TR"}},
        {"PUMPSTATION_I", "PUMPSTATION_Y9999999", "pumpstation_y9", 13, {"lt_LT"}},
    };
    for (const run& r : runs) {
        std::vector<std::string> texts;
        for (int i = 0; i < 20000; ++i)
            texts.push_back(r.tag + std::to_string(i));
        texts.push_back(r.odd);
        for (const char* name : r.languages) {
            SCOPED_TRACE(name);
            QLocale locale{QString::fromLatin1(name)};
            listPrefixSearch search(locale);
            std::vector<std::string> rows = sortedIn(locale, texts);
            size_t read = 0;
            auto textAt = [&](size_t row, QString&) -> listedText {
                ++read;
                return sliceOf(rows[row]);
            };
            markedRows marks(rows, search.letters());
            marks();
            QString typed = toUiText(gstrSlice(r.typed));
            for (qsizetype length = 1; length <= typed.size(); ++length) {
                read = 0;
                long found = search.find(rows.size(), textAt, typed.left(length), 0, std::ref(marks));
                ASSERT_GE(found, 0);
                if (length >= r.oddFrom) {
                    EXPECT_EQ(rows[static_cast<size_t>(found)], r.odd);
                }
                EXPECT_LT(read, 200u) << typed.left(length).toStdString();
            }
        }
    }
}

} // namespace
