/*
 * Tests a single program argument, a name with a value, from parsing to writing, replacing and
 * describing. The end of the name decides the type: none is a number (1), $ a string (2) and % a
 * boolean (3), and that type governs which texts parse, how the value is written and what a
 * replacement must look like. Apart from the name check, the tests begin by parsing a text such as
 * "Count, 1".
 */
#include "scl/gprogramArgument.h"

#include "foundation/gnumFormat.h"
#include "scl/gprocessorCall.h"
#include "store/CObjectFile.h"
#include "support/model/recordingMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(gprogramArgument, VariableNames)
{
    // Type 0 means the name is not usable: it starts with a digit, has a mark anywhere but once at
    // the end, contains a blank, or has nothing before the mark.
    struct {
        const char* name;
        int type;
    } cases[] = {{"Count", 1}, {"Name$", 2}, {"Done%", 3}, {"_x", 1}, {"2x", 0},
                 {"a$b", 0},   {"a%%", 0},   {"a b", 0},   {"", 0},    {"$", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sclVariableType(c.name), c.type) << c.name;
}

TEST(gprogramArgument, ParseFollowsTheNamesType)
{
    gprogramArgument a;
    EXPECT_EQ(a.parse("Done%, TRUE"), 1);
    EXPECT_EQ(a.type(), 3);
    EXPECT_EQ(a.boolean(), 1);
    EXPECT_EQ(a.parse("Count, 1.5E3"), 1);
    EXPECT_EQ(a.type(), 1);
    EXPECT_EQ(a.number(), 1500);
    // The quotes keep the comma inside the value; without them this would be three parts, which is
    // refused like "Count, 1, 2".
    EXPECT_EQ(a.parse("\"Text$\", \"a, b\""), 1);
    EXPECT_EQ(a.string().view(), "a, b");
    // Each text breaks one rule: a wrong boolean word, no number, a part too many or too few, a
    // bad name, an open quote, an infinite number.
    for (const char* bad : {"Done%, YES", "Count, abc", "Count, 1, 2", "Count", "2x, 1", "Name$, \"x", "Count, inf"})
        EXPECT_EQ(a.parse(bad), 0) << bad;
    // A refused text leaves the argument as it was.
    EXPECT_EQ(a.name().view(), "Text$");

    gprogramArgument b;
    b.parse("text$, other");
    EXPECT_TRUE(a.hasSameName(b));
}

TEST(gprogramArgument, WritesItsValueByType)
{
    recordingMessages messages;
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string;
    // the result is a folder of this run's own.
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelArgXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::string path = pattern + "/out";
    CObjectFile file;
    ASSERT_EQ(file.open(path.c_str(), CObjectFile::modeWrite, false), 1);
    for (const char* text : {"Count, 0.1", "Name$, \" x\"", "Done%, false", "\"odd name\", 1"}) {
        gprogramArgument a;
        // "odd name" contains a blank and does not parse, so four texts give three lines.
        if (a.parse(text) == 1)
            a.write(file, 1);
    }
    // Closed before reading, so that no text is still held back.
    ASSERT_TRUE(file.close());
    // Opened as binary to keep the \r\n as written.
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(pattern);
    // " x" keeps its quotes because of the leading blank, and false is written in capitals.
    EXPECT_EQ(bytes, "Count, 0.1\r\nName$, \" x\"\r\nDone%, FALSE\r\n");
}

TEST(gprogramArgument, ReplaceValue)
{
    gprogramArgument b;
    b.parse("Done%, TRUE");
    // Both texts must spell the two values: one of them alone changes nothing.
    struct {
        const char* find;
        const char* replace;
    } const halves[] = {{"true%", "off"}, {"true%", "true%"}, {"yes", "false%"}, {"", "false%"}, {"TRUE", "FALSE"}};
    // The values are spelled true% and false%, so TRUE and FALSE without the mark change nothing
    // either.
    for (const auto& h : halves) {
        EXPECT_EQ(b.replaceValue(h.find, h.replace, false, false), 0) << h.find << " / " << h.replace;
        EXPECT_EQ(b.boolean(), 1);
    }
    EXPECT_EQ(b.replaceValue("true%", "FALSE%", false, false), 1);
    EXPECT_EQ(b.boolean(), 0);
    EXPECT_EQ(b.replaceValue("true%", "false%", false, false), 0);
    // Replacing a value by itself does not count as a replacement.
    EXPECT_EQ(b.replaceValue("false%", "false%", false, false), 0);
    EXPECT_EQ(b.boolean(), 0);

    // A number changes only when both texts are whole numbers and the find
    // is its value: trailing text makes either no number.
    struct {
        const char* find;
        const char* replace;
        int replaced;
        double after;
    } const numbers[] = {{"1", "x", 0, 1},  {"1", "5x", 0, 1}, {"1", "5, x", 0, 1}, {"1x", "2", 0, 1},
                         {"1,", "2", 0, 1}, {"1", "2 x", 0, 1}, {"3", "2", 0, 1},   {"1", "2", 1, 2},
                         {"1.0", "2.5", 1, 2.5}};
    // The find text is compared by value, so "1.0" finds 1. A refused pair returns 0 and leaves
    // the number at 1.
    for (const auto& c : numbers) {
        gprogramArgument n;
        n.parse("Count, 1");
        EXPECT_EQ(n.replaceValue(c.find, c.replace, false, false), c.replaced) << c.find << " / " << c.replace;
        EXPECT_EQ(n.number(), c.after) << c.find << " / " << c.replace;
    }

    gprogramArgument s;
    s.parse("Name$, pump one");
    // In a string a part of the text is enough, and here case is ignored: ONE finds the end of
    // "pump one".
    EXPECT_EQ(s.replaceValue("ONE", "two", false, false), 1);
    EXPECT_EQ(s.string().view(), "pump two");
    EXPECT_EQ(s.replaceValue("ONE", "two", false, true), 0);
}

TEST(gprogramArgument, DescriptionsForProgramChoices)
{
    gprocessorCall call;
    // Without arguments the text is empty, with no bare parentheses.
    EXPECT_EQ(describeProgramArgumentList(call).view(), "");
    const char* values[] = {"Level, 2.5", "Name$, \"a\\\"b\"", "Done%, FALSE"};
    for (const char* v : values) {
        auto* a = new gprogramArgument();
        ASSERT_EQ(a->parse(v), 1) << v;
        call.addArgument(a, true);
    }
    // Listed from the last argument to the first. Booleans carry the % here, unlike in a file, and
    // the quote inside the string is shown without an escape.
    EXPECT_EQ(describeProgramArgumentList(call).view(), " (Done% = FALSE%, Name$ = \"a\"b\", Level = 2.5)");
    // Numbers as the user writes them.
    setUserDecimalSeparator(',');
    EXPECT_EQ(describeProgramArgument(*call.getArgument(0)).view(), "Level = 2,5");
    // The separator is shared by the whole process and must be put back, or the descriptions below
    // would use a comma.
    setUserDecimalSeparator('.');
    // Up to ten significant digits, the tenth included.
    gprogramArgument rate;
    ASSERT_EQ(rate.parse("Rate, 0.1234567891"), 1);
    EXPECT_EQ(describeProgramArgument(rate).view(), "Rate = 0.1234567891");
    // Leaves a gap in the call, which the list passes over without a stray comma.
    call.removeArgument(1);
    EXPECT_EQ(describeProgramArgumentList(call).view(), " (Done% = FALSE%, Level = 2.5)");
}

} // namespace
