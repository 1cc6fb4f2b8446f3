#include "platform/asciiCollation.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// In these languages every character of Windows-1252 has first ranks, so
// that a text of any of them sorts without the collation's keys, whatever
// the language writes with: a letter it joins with others (Danish "aa",
// Hungarian "dzs") only leaves out the pairs that may start it, unless it
// weighs as a character does (Danish "aa" as an "a" with a ring) or the
// pair reads as two characters (Danish "aA"), and one
// that weighs more of them apart than seven bits can rank (Icelandic) ranks
// them in eight.
TEST(asciiCollation, EveryWindowsCharacterHasFirstRanks)
{
    for (const char* name : {"en_US", "da_DK", "lt_LT", "tr_TR", "hu_HU", "cy_GB", "de_DE", "fr_FR", "ja_JP", "cs_CZ",
                             "is_IS", "sv_SE", "fi_FI", "nb_NO", "es_ES", "pl_PL"}) {
        SCOPED_TRACE(name);
        QCollator exact{QLocale(QString::fromLatin1(name))};
        exact.setCaseSensitivity(Qt::CaseSensitive);
        std::optional<asciiCollation> order = asciiCollation::of(exact);
        ASSERT_TRUE(order);
        for (unsigned c = 0; c < 256; ++c)
            EXPECT_TRUE(order->firstLevelOf(static_cast<unsigned char>(c)).known) << c;
        // The pairs that may start a joined letter, with an accent on the
        // second as much as without.
        std::string_view language(name);
        EXPECT_EQ(order->joins('a', 'a'), language == "da_DK" || language == "nb_NO");
        EXPECT_EQ(order->joins('A', '\xE5'), language == "da_DK" || language == "nb_NO");
        EXPECT_EQ(order->joins('l', 'l'), language == "cy_GB" || language == "hu_HU");
        EXPECT_FALSE(order->joins('\xE5', 'a'));
        // "aa", and "A" before an "a" with a ring, weigh as that letter; a
        // pair in a case the collation does not join ("aA") reads as its
        // two characters.
        for (std::string_view pair : {"aa", "A\xE5"}) {
            const asciiCollation::firstLevel* joined = order->joinedLevel(pair[0], pair[1]);
            EXPECT_EQ(joined != nullptr, order->joins(pair[0], pair[1])) << pair;
            if (joined) {
                EXPECT_EQ(joined->ranks, order->firstLevelOf('\xE5').ranks);
            }
        }
        EXPECT_EQ(order->readApart('a', 'A'), order->joins('a', 'A'));
        EXPECT_FALSE(order->readApart('a', 'a'));
        EXPECT_EQ(order->wide(), language == "is_IS");
    }
}

// A letter a language joins and weighs as a letter of its own, between two
// others (Czech and Slovak "ch" after "h"), has ranks there in either case,
// where they fit in seven bits, so that
// texts that hold it, as "DISCHARGE" and "CHILLER" do, sort by their ranks.
TEST(asciiCollation, LettersOfTheirOwnALanguageJoinsHaveRanksOfTheirOwn)
{
    struct joinedLetter {
        const char* language;
        const char* pair;
        char after;
        char before;
    };
    for (const joinedLetter& letter : {joinedLetter{"cs_CZ", "ch", 'h', 'i'}, joinedLetter{"cs_CZ", "CH", 'h', 'i'},
                                       joinedLetter{"sk_SK", "Ch", 'h', 'i'}}) {
        SCOPED_TRACE(std::string(letter.language) + " " + letter.pair);
        QCollator exact{QLocale(QString::fromLatin1(letter.language))};
        exact.setCaseSensitivity(Qt::CaseSensitive);
        std::optional<asciiCollation> order = asciiCollation::of(exact);
        ASSERT_TRUE(order);
        const asciiCollation::firstLevel* joined = order->joinedLevel(letter.pair[0], letter.pair[1]);
        ASSERT_TRUE(joined);
        ASSERT_EQ(joined->count, 1);
        EXPECT_GT(joined->ranks[0], order->firstLevelOf(static_cast<unsigned char>(letter.after)).ranks[0]);
        EXPECT_LT(joined->ranks[0], order->firstLevelOf(static_cast<unsigned char>(letter.before)).ranks[0]);
    }
}

} // namespace
