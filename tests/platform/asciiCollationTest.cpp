#include "platform/asciiCollation.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

// In these languages every character of Windows-1252 has first ranks, so
// that a text of any of them sorts without the collation's keys, whatever
// the language writes with: a letter it joins with others (Danish "aa",
// Hungarian "dzs") only leaves out the pairs that may start it, unless it
// weighs as a character does (Danish "aa" as an "a" with a ring), and one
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
        const asciiCollation::firstLevel* aa = order->joinedLevel('a', 'a');
        EXPECT_EQ(aa != nullptr, order->joins('a', 'a'));
        if (aa) {
            EXPECT_EQ(aa->ranks, order->firstLevelOf('\xE5').ranks);
        }
        EXPECT_EQ(order->wide(), language == "is_IS");
    }
}

} // namespace
