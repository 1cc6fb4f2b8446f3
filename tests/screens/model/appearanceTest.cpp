/*
 * Checks the line, fill and text style values: reading them from text, writing them back, and
 * moving them to and from the gathered property groups that the panes edit. A parse returns 1 for
 * a good text, 0 for a refused one and 2 when a comma trails. Merging several values into a group
 * leaves each property unset, common or mixed, and applying a group to a value falls back to a
 * default where there is no common value. The last tests cover the built-in colour patterns and
 * the lookup of font names.
 */
#include "screens/model/gfillInfo.h"
#include "screens/model/gfillPatterns.h"
#include "screens/model/gfontName.h"
#include "screens/model/glineInfo.h"
#include "screens/model/gpropValues.h"
#include "screens/model/gtextInfo.h"
#include "support/model/stationLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parses the text into a fresh value and returns what that value writes, so a test sees the normal
// form of its input. The write ends with a line feed, which the expected texts include.
template <class V>
std::string rewritten(const char* text, int expectedStatus = 1)
{
    V value;
    EXPECT_EQ(value.parse(text), expectedStatus) << text;
    return writtenText([&](CObjectFile& f) { value.write(f, 1); });
}

TEST(appearance, ValueTextsReadAndWriteBack)
{
    // Names and hex digits may come in lower case and spaces after commas may be absent; the
    // written form has upper case and one space after each comma.
    EXPECT_EQ(rewritten<glineInfo>("dashed, 2, ff-00-00"), "DASHED, 2, FF-00-00\n");
    EXPECT_EQ(rewritten<glineInfo>("CENTER LINE,7,00-00-00"), "CENTER LINE, 7, 00-00-00\n");
    EXPECT_EQ(rewritten<gfillInfo>("EMPTY"), "EMPTY\n");
    EXPECT_EQ(rewritten<gfillInfo>("COLOR, 00-80-ff"), "COLOR, 00-80-FF\n");
    EXPECT_EQ(rewritten<gfillInfo>("PATTERN, 21, 00-00-00, FF-FF-FF"), "PATTERN, 21, 00-00-00, FF-FF-FF\n");
    EXPECT_EQ(rewritten<gfillInfo>("COLOR PATTERN, 4"), "COLOR PATTERN, 4\n");
    EXPECT_EQ(rewritten<gtextInfo>("sans serif, BOLD ITALIC, 14, CENTER, 00-00-00"),
              "SANS SERIF, BOLD ITALIC, 14, CENTER, 00-00-00\n");
    // Quotes around a font name are accepted but not written back. Size 7 is accepted here while 6
    // is refused in the next test, so 7 is the smallest size.
    EXPECT_EQ(rewritten<gtextInfo>("\"Courier\", ITALIC, 7, RIGHT, 01-02-03"), "COURIER, ITALIC, 7, RIGHT, 01-02-03\n");
}

TEST(appearance, ValueTextsThatBreakTheGrammarAreRefused)
{
    // In order: width zero, width negative, unknown style, missing comma, missing colour.
    const char* lines[] = {"SOLID, 0, 00-00-00", "SOLID, -1, 00-00-00", "WAVY, 1, 00-00-00", "SOLID 1, 00-00-00",
                           "SOLID, 1"};
    for (const char* text : lines) {
        glineInfo line;
        EXPECT_EQ(line.parse(text), 0) << text;
        // A refused text must leave the value unset, not half filled.
        EXPECT_FALSE(line.isSet());
    }
    // Patterns run from 0 to 21 and colour patterns from 0 to 4, so 22, 5 and -1 are just outside.
    // A pattern also needs both of its colours.
    const char* fills[] = {
        "PATTERN, 22, 00-00-00, FF-FF-FF", "COLOR PATTERN, 5", "PATTERN, 3, 00-00-00", "COLOR 00-00-00", "STRIPES",
        "PATTERN, -1, 00-00-00, FF-FF-FF"};
    for (const char* text : fills) {
        gfillInfo fill;
        EXPECT_EQ(fill.parse(text), 0) << text;
    }
    const char* texts[] = {"DEFAULT, NORMAL, 6, LEFT, 00-00-00", "WINGDINGS, NORMAL, 8, LEFT, 00-00-00",
                           "DEFAULT, HEAVY, 8, LEFT, 00-00-00", "DEFAULT, NORMAL, 8, MIDDLE, 00-00-00"};
    for (const char* text : texts) {
        gtextInfo style;
        EXPECT_EQ(style.parse(text), 0) << text;
    }
    // A trailing comma is a status the owners refuse.
    EXPECT_EQ(glineInfo().parse("SOLID, 1, 00-00-00, "), 2);
    EXPECT_EQ(gfillInfo().parse("EMPTY, "), 2);
}

TEST(appearance, DashesScaleWithTheWidth)
{
    // The return value is the number of lengths filled in, up to the six this array holds.
    int32_t d[6] = {};
    EXPECT_EQ(glineInfo::dashes(3, 1, d), 2);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], 3);
    EXPECT_EQ(glineInfo::dashes(5, 2, d), 6);
    EXPECT_EQ(d[0], 13);
    EXPECT_EQ(d[2], 1);
    EXPECT_EQ(d[5], 5);
    // Style 1 has no dashes, so the count is 0 whatever the width.
    EXPECT_EQ(glineInfo::dashes(1, 4, d), 0);
}

TEST(appearance, MixedOrUnsetGroupsApplyTheDefaults)
{
    gpropLineValues line;
    line.style.set(2);
    // Merging a second, different value makes the property mixed, so neither 2 nor 3 may be
    // applied. The line's colour is never set at all and must end up with its default too.
    line.style.merge(3);
    line.width.set(4);
    line.width.merge(5);
    gpropFillValues fill;
    fill.kind.set(2);
    fill.kind.merge(3);
    gpropTextValues text;
    text.size.set(10);
    text.size.merge(12);
    glineInfo l;
    l.apply(line);
    glineInfo solidBlack;
    solidBlack.parse("SOLID, 1, 00-00-00");
    EXPECT_EQ(l, solidBlack);
    gfillInfo f;
    f.apply(fill);
    EXPECT_EQ(f.getKind(), gfillInfo::empty);
    EXPECT_EQ(f.getBackground(), gcolor(255, 255, 255));
    gtextInfo t;
    t.apply(text);
    EXPECT_EQ(t.getFont(), alternateFont());
    EXPECT_EQ(t.getSize(), 14);
    EXPECT_EQ(t.getAlignment(), gtextInfo::left);
    EXPECT_FALSE(t.isBold());
    EXPECT_EQ(t.getFormat(), 0x850u);
}

TEST(appearance, OnePropertyAtATime)
{
    glineInfo line;
    line.parse("DOTTED, 2, 01-02-03");
    gpropLineValues values;
    values.width.set(9);
    values.colour = gcolor(9, 9, 9);
    line.applyOne(values, gprop::lineWidth);
    // A line has no fill foreground, so this call must change nothing. The colour stays 01-02-03
    // although the group holds another one, until a line colour property is named below.
    line.applyOne(values, gprop::fillForeground);
    EXPECT_EQ(line.getWidth(), 9);
    EXPECT_EQ(line.getStyle(), 3);
    EXPECT_EQ(line.getColour(), gcolor(1, 2, 3));
    line.applyOne(values, gprop::secondLineColour);
    EXPECT_EQ(line.getColour(), gcolor(9, 9, 9));

    // An unset value taking one property starts from the defaults.
    gtextInfo fresh;
    gpropTextValues sized;
    sized.size.set(20);
    fresh.applyOne(sized, gprop::size);
    EXPECT_EQ(writtenText([&](CObjectFile& f) { fresh.write(f, 1); }), "ALTERNATE, NORMAL, 20, LEFT, 00-00-00\n");

    gtextInfo aligned = fresh;
    aligned.setAlignment(gtextInfo::right);
    aligned.setSingleLine();
    // Right alignment and single line add the bits 0x02 and 0x20 to the default 0x850, which makes
    // 0x872.
    EXPECT_EQ(aligned.getFormat(), 0x850u | 0x02u | 0x20u);
    // Lowering size 20 by 50 would pass below zero, so the size stops at the minimum of 7. The
    // font is replaced in the same call.
    aligned.adjustSize(symbolicFont(7), -50);
    EXPECT_EQ(aligned.getSize(), 7);
    EXPECT_EQ(aligned.getFont(), symbolicFont(7));
}

TEST(appearance, MergingGathersOnlyWhatTheKindUses)
{
    gpropFillValues values;
    gfillInfo solid;
    solid.parse("COLOR, 11-22-33");
    solid.mergeInto(values);
    EXPECT_TRUE(values.kind.hasValue());
    // A plain colour uses neither a pattern nor a background, so it must not contribute them to
    // the group.
    EXPECT_FALSE(values.pattern.isSet());
    EXPECT_FALSE(values.background.hasValue());
    EXPECT_TRUE(values.foreground.isSet());
    gfillInfo other;
    // One step in a single channel is enough to make the colour mixed, while the kind is still
    // common to both.
    other.parse("COLOR, 11-22-34");
    other.mergeInto(values);
    EXPECT_TRUE(values.foreground.isMixed());
    EXPECT_TRUE(values.kind.hasValue());

    gpropLineValues lines;
    glineInfo a;
    a.parse("SOLID, 2, 00-00-00");
    glineInfo b;
    b.parse("SOLID, 3, 00-00-00");
    a.mergeInto(lines);
    b.mergeInto(lines);
    EXPECT_TRUE(lines.width.isMixed());
    EXPECT_TRUE(lines.style.hasValue());
    EXPECT_TRUE(lines.colour.isSet());
}

// A colour pattern is drawn in colours of its own: the red brick wall's top
// row, and the top row of the black and grey frame repeated eight pixels on.
TEST(appearance, ColourPatternsShowTheirOwnColours)
{
    const gcolor black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128), light(192, 192, 192);
    const gcolor red(255, 0, 0), darkRed(128, 0, 0);
    const gcolor bricks[8] = {light, red, red, red, red, red, red, darkRed};
    const gcolor frame[8] = {black, black, black, white, light, grey, black, black};
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(fillPatterns::colourPatternPixel(0, x, 0) == bricks[x]) << x;
        EXPECT_TRUE(fillPatterns::colourPatternPixel(4, x + 8, 8) == frame[x]) << x;
    }
}

TEST(appearance, FontNamesAreFoundInAnyCase)
{
    // Pointers are compared, so the lookup must return the same font entry as symbolicFont does,
    // and nullptr for an unknown name.
    EXPECT_EQ(findFontName("sans serif"), symbolicFont(3));
    EXPECT_EQ(findFontName("TiMeS"), symbolicFont(6));
    EXPECT_EQ(findFontName("ARIAL"), nullptr);
    EXPECT_STREQ(alternateFont()->name(), "ALTERNATE");
}

} // namespace
