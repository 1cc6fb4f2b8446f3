/*
 * Tests the two tables behind value strings: one maps a number to a text and has a default, the
 * other maps a number to a pattern and finds the number for incoming data. Both are filled one
 * keyword at a time, and each load returns a status that tells a repeated value from a malformed
 * one. The written lines are then compared character for character, which fixes the order and the
 * quoting.
 */
#include "formats/gvalueStringMap.h"
#include "formats/gvalueTextMap.h"
#include "store/gkeyword.h"
#include "support/model/stationLines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(valueStringTable, ReadsWritesAndSettles)
{
    gvalueTextMap table;
    EXPECT_EQ(table.loadField(kw::VALUE_STRING, gstr("1, ON")), gload::accepted);
    EXPECT_EQ(table.loadField(kw::VALUE_STRING, gstr("1, YES")), gload::alreadyLoaded);
    EXPECT_EQ(table.loadField(kw::DEFAULT_STRING, gstr("?")), gload::accepted);
    EXPECT_EQ(table.loadField(kw::DEFAULT_STRING, gstr("!")), gload::alreadyLoaded);
    struct {
        int token;
        const char* value;
        gloadStatus status;
    } const cases[] = {
        {kw::VALUE_STRING, "1", gload::invalidValue},
        {kw::VALUE_STRING, "-1, x", gload::invalidValue},
        {kw::VALUE_STRING, "4294967296, x", gload::invalidValue},
        {kw::VALUE_STRING, "4294967295, x", gload::accepted},
        {kw::VALUE_STRING, "2, x, y", gload::invalidValue},
        {kw::VALUE_STRING, "2, \"\"", gload::accepted},
        {kw::DEFAULT_STRING, "\"\"", gload::invalidValue},
        {kw::DEFAULT_STRING, "a, b", gload::invalidValue},
        {kw::PATTERN, "a", gload::unknownKeyword},
    };
    // A fresh table for each row keeps an earlier load from turning the result into alreadyLoaded.
    for (const auto& c : cases) {
        gvalueTextMap fresh;
        EXPECT_EQ(fresh.loadField(c.token, gstr(c.value)), c.status) << c.value;
    }
    // Without a loaded default, afterLoad must leave a string that is empty but not null.
    gvalueTextMap unset;
    unset.afterLoad();
    EXPECT_TRUE(unset.defaultString().isEmpty() && !unset.defaultString().isNull());
    EXPECT_FALSE(unset.hasEntries());

    // The default comes first. Quotes appear where a comma or a leading space would otherwise be
    // lost, and the empty string of value 0 leaves nothing after the separator.
    const char* const lines = "\tDEFAULT_STRING\t\"?,\"\n\tVALUE_STRING\t0, \n\tVALUE_STRING\t7, \" on\"\n"
                              "\tVALUE_STRING\t4294967295, max\n";
    gvalueTextMap loaded;
    // Entries come back in ascending value order whatever order the file had.
    std::string shuffled = "\tVALUE_STRING\t4294967295, max\n\tVALUE_STRING\t7, \" on\"\n"
                           "\tDEFAULT_STRING\t\"?,\"\n\tVALUE_STRING\t0, \n";
    auto receive = [&](int token, gstr& value) { return loaded.loadField(token, value); };
    for (gloadStatus status : feedLines(shuffled, receive))
        EXPECT_EQ(status, gload::accepted);
    EXPECT_EQ(writtenText([&](CObjectFile& file) { loaded.writeFields(file, 1); }), lines);
}

TEST(valueStringMap, ReadsWritesAndMatches)
{
    gvalueStringMap map;
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("1, ON")), gload::accepted);
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("1, YES")), gload::alreadyLoaded);
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("0, OFF")), gload::accepted);
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("2")), gload::invalidValue);
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("2, (")), gload::invalidValue);
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("2, a*")), gload::invalidValue); // may match nothing
    EXPECT_EQ(map.loadKeyword(kw::VALUE_STRING, gstr("2, a, b")), gload::invalidValue);
    EXPECT_EQ(map.loadKeyword(kw::DEFAULT_STRING, gstr("x")), gload::unknownKeyword);
    EXPECT_TRUE(map.hasEntries());

    struct {
        std::string data;
        int result;
        uint32_t value;
        size_t used;
    } const cases[] = {
        {"ONLINE", 1, 1, 2}, {"OFF", 1, 0, 3}, {"NO", 0, 99, 0}, {"xON", 0, 99, 0}, {"", 0, 99, 0},
    };
    // Matching starts exactly at the cursor and need not reach the end: ONLINE gives 1 and moves
    // the cursor by the two bytes of ON, while xON fails. On failure both the cursor and the value
    // stay as they were.
    for (const auto& c : cases) {
        const char* cursor = c.data.data();
        // No entry has the value 99, so an untouched output can be recognised.
        uint32_t value = 99;
        EXPECT_EQ(map.match(cursor, static_cast<int32_t>(c.data.size()), value), c.result) << c.data;
        EXPECT_EQ(value, c.value) << c.data;
        EXPECT_EQ(static_cast<size_t>(cursor - c.data.data()), c.used) << c.data;
    }

    // Copies are independent, and the lines come back.
    gvalueStringMap copy(map);
    // The original is emptied before the copy is written, so shared entries would show up as
    // missing lines.
    map.clear();
    EXPECT_EQ(writtenText([&](CObjectFile& file) { copy.write(file, 1); }),
              "\tVALUE_STRING\t0, OFF\n\tVALUE_STRING\t1, ON\n");
    const char* const lines = "\tVALUE_STRING\t3, \"[,;]+\"\n\tVALUE_STRING\t9, #{2}\n";
    gvalueStringMap loaded;
    auto receive = [&](int token, gstr& value) { return loaded.loadKeyword(token, value); };
    for (gloadStatus status : feedLines(lines, receive))
        EXPECT_EQ(status, gload::accepted);
    EXPECT_EQ(writtenText([&](CObjectFile& file) { loaded.write(file, 1); }), lines);
}

} // namespace
