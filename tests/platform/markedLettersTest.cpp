#include "platform/asciiCollation.h"
#include "platform/markedLetters.h"

#include "foundation/textEncodings.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

QString uiText(const std::string& text)
{
    QString chars;
    for (char c : text)
        chars += QChar(windows1252ToUnicode(static_cast<unsigned char>(c)));
    return chars;
}

gstrSlice sliceOf(const std::string& text) { return gstrSlice(text.data(), static_cast<int32_t>(text.size())); }

int signOf(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

// Pairs of texts of equal first ranks, one rank to each character: every
// text is varied from one of ASCII letters and digits by putting, at some
// of its places, another character of the same first rank (an accented
// letter, the other case, any byte the collation weighs alike), so that
// accents and case differ at the start, the middle or the end, once or
// more; wherever the levels know both texts they order them as the
// collation does.
TEST(markedLetters, OrderTextsOfEqualFirstRanksAsTheCollation)
{
    for (const char* name : {"en_US", "de_DE", "fr_FR", "fr_CA", "sv_SE", "da_DK", "is_IS", "cs_CZ", "pl_PL",
                             "es_ES", "hu_HU", "tr_TR", "lt_LT", "vi_VN", "nb_NO", "fi_FI", "cy_GB"}) {
        SCOPED_TRACE(name);
        QLocale locale{QString::fromLatin1(name)};
        QCollator exact{locale};
        exact.setCaseSensitivity(Qt::CaseSensitive);
        std::optional<asciiCollation> order = asciiCollation::of(exact);
        ASSERT_TRUE(order);
        const markedLetters& marks = order->marks();
        // The characters of each first rank.
        std::vector<std::string> alike(256);
        for (unsigned c = 1; c < 256; ++c)
            if (uint8_t rank = order->firstRank(static_cast<unsigned char>(c)))
                alike[rank] += static_cast<char>(c);
        std::mt19937 random(7);
        auto below = [&random](size_t n) { return static_cast<size_t>(random() % n); };
        auto vary = [&](std::string text) {
            for (size_t n = below(4); n > 0; --n) {
                char& c = text[below(text.size())];
                const std::string& others = alike[order->firstRank(static_cast<unsigned char>(c))];
                c = others[below(others.size())];
            }
            return text;
        };
        // A text the ranks order holds no two characters that may start a
        // joined letter.
        auto joined = [&order](const std::string& text) {
            for (size_t k = 1; k < text.size(); ++k)
                if (order->joins(static_cast<unsigned char>(text[k - 1]), static_cast<unsigned char>(text[k])))
                    return true;
            return false;
        };
        const std::string letters = "aeiouycnszdtAEIOUYCNSZDT01";
        int known = 0;
        for (int i = 0; i < 20000; ++i) {
            std::string text;
            for (size_t n = 1 + below(i % 2 == 0 ? 4 : 30); n > 0; --n)
                text += letters[below(letters.size())];
            std::string a = vary(text);
            std::string b = vary(text);
            if (joined(a) || joined(b))
                continue;
            int expected = marks.compare(sliceOf(a), sliceOf(b));
            if (expected == 2)
                continue;
            ++known;
            ASSERT_EQ(expected, signOf(exact.compare(uiText(a), uiText(b)))) << a << " against " << b;
        }
        // Where the levels know anything they know the accented letters
        // of most texts.
        EXPECT_EQ(marks.any(), known > 0);
        if (std::string_view(name) == "en_US") {
            EXPECT_GT(known, 10000);
        }
    }
}

// A language that weighs an accent at the second level backwards leaves
// every text to the collation, and one that tailors an accented letter
// as a letter of its own or a variant of one leaves that letter to it.
TEST(markedLetters, LeaveWhatTheyCannotOrderToTheCollation)
{
    auto marksOf = [](const char* name) {
        QCollator exact{QLocale(QString::fromLatin1(name))};
        exact.setCaseSensitivity(Qt::CaseSensitive);
        std::optional<asciiCollation> order = asciiCollation::of(exact);
        return order ? order->marks() : markedLetters{};
    };
    EXPECT_FALSE(marksOf("fr_CA").any());
    markedLetters english = marksOf("en_US");
    EXPECT_NE(english.levelsOf('\xE9') & markedLetters::accent, 0);
    EXPECT_NE(english.levelsOf('\xC9') & markedLetters::capital, 0);
    EXPECT_EQ(english.levelsOf('\xAA'), 0) << "a feminine ordinal";
    EXPECT_EQ(english.levelsOf('\xE6'), 0) << "an ae, which expands";
    markedLetters danish = marksOf("da_DK");
    EXPECT_TRUE(danish.any());
    EXPECT_EQ(danish.levelsOf('\xE4'), 0) << "a variant of the Danish letter ae";
    EXPECT_EQ(danish.levelsOf('\xE5') & markedLetters::accent, 0) << "a letter of its own";
}

} // namespace
