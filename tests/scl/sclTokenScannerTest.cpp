/*
 * Checks how a line of source is cut into tokens and how quoted names are matched with defined
 * objects. The scanner moves the caller's pointer past one token and returns its kind, so repeated
 * calls walk the line. Quoted text is a string, kind 6, unless a table it may look in defines that
 * name, which makes it an object name, kind 18. Those tables are in the station database or in the
 * published driver context, shared state that the fixture resets after each test.
 */
#include "scl/sclTokenScanner.h"

#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyDriver.h"
#include "legacy/legacyTables.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "store/stationFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tokens of a line as "[text]kind" separated by blanks, line-number
// mode kept until the first token that is not blanks, as the colouring does.
std::string scan(const char* line, bool driverMode = false)
{
    std::string tokens;
    const char* p = line;
    bool lineNumbers = true;
    for (int guard = 0; guard < 1000; ++guard) {
        const char* start = p;
        int kind = gsclScanToken(p, lineNumbers, driverMode);
        if (kind == sclToken::endOfLine) {
            // The end of the line must not move the pointer, so asking again would give the same
            // answer.
            EXPECT_EQ(p, start);
            return tokens;
        }
        // A token has to take at least one character or the loop would stand still. The exception
        // is the empty line number before a point: ".5" gives an empty token of kind 5, and the
        // next call, with line numbers off, reads .5 as a number.
        EXPECT_TRUE(p > start || (kind == sclToken::lineNumber && *p == '.')) << line;
        if (!tokens.empty())
            tokens += ' ';
        tokens.push_back('[');
        tokens.append(start, p);
        tokens.push_back(']');
        tokens.append(std::to_string(kind));
        // Blanks keep the mode on, so in "  20\tGOTO 10" the 20 is still a line number, kind 5,
        // while the 10 is a plain number, kind 7.
        if (kind != sclToken::blanks)
            lineNumbers = false;
    }
    ADD_FAILURE() << "no end of line: " << line;
    return tokens;
}

TEST(sclTokenScanner, Tokens)
{
    // A digit outside the base ends a number: $, % and & take hexadecimal, binary and octal
    // digits, so "&17" is one token but "&8" is two. A second point starts a new number, as in 1.2
    // and .3. An unclosed string runs to the end of the line, and REM takes the rest of it, but
    // only as a whole word.
    struct {
        const char* line;
        const char* tokens;
    } const cases[] = {
        {"10 PRINT X", "[10]5 [ ]2 [PRINT]15 [ ]2 [X]10"},
        {"  20\tGOTO 10", "[  ]2 [20]5 [\t]2 [GOTO]15 [ ]2 [10]7"},
        {"X = 10", "[X]10 [ ]2 [=]14 [ ]2 [10]7"},
        {"$1F $G", "[$1F]7 [ ]2 [$]7 [G]10"},
        {"$1f.5", "[$1f]7 [.5]7"},
        {"%101 %2", "[%101]7 [ ]2 [%]7 [2]7"},
        {"&17 &8", "[&17]7 [ ]2 [&]7 [8]7"},
        {"A<>B", "[A]10 [<>]14 [B]10"},
        {"=> >< << <= >= =< -+*/^", "[=>]14 [ ]2 [><]14 [ ]2 [<]14 [<]14 [ ]2 [<=]14 [ ]2 [>=]14 [ ]2 [=<]14 [ ]2 "
                                    "[-]14 [+]14 [*]14 [/]14 [^]14"},
        {"rem anything \"here", "[rem anything \"here]17"},
        {"10 REM x", "[10]5 [ ]2 [REM x]17"},
        {"REMARK", "[REMARK]10"},
        {"X# PRINT#", "[X]10 [#]0 [ ]2 [PRINT#]15"},
        {"INPUT BEVAL", "[INPUT]0 [ ]2 [BEVAL]0"},
        {"A$ B% C_1 _x", "[A$]8 [ ]2 [B%]9 [ ]2 [C_1]10 [ ]2 [_x]10"},
        {"RESULT% TIME PI NOT LEN", "[RESULT%]13 [ ]2 [TIME]12 [ ]2 [PI]11 [ ]2 [NOT]14 [ ]2 [LEN]16"},
        {"A$$", "[A$]8 [$]7"},
        {"!!x", "[!!]0 [x]10"},
        {"{}~# @", "[{}~#]0 [ ]2 [@]0"},
        {"\"open", "[\"open]6"},
        {"\"a\"\"b\"", "[\"a\"]6 [\"b\"]6"},
        {"(1,2):[3];", "[(]3 [1]7 [,]3 [2]7 [)]3 [:]3 [[]3 [3]7 []]3 [;]3"},
        {"A \\ B", "[A]10 [ ]2 [\\]4 [ ]2 [B]10"},
        {"X=1.5E3+.5e-2", "[X]10 [=]14 [1.5E3]7 [+]14 [.5e-2]7"},
        {"X=1.2.3", "[X]10 [=]14 [1.2]7 [.3]7"},
        {"X=1E", "[X]10 [=]14 [1E]7"},
        {".5", "[]5 [.5]7"},
        {"\xE9t\xE9", "[\xE9]0 [t]10 [\xE9]0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scan(c.line), c.tokens) << c.line;
}

class sclObjectNames : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The context is dropped before the database, because it may still point at tables of a
        // driver that the next call clears.
        clearSclDriverContext();
        clearObjectDatabase(false);
    }
};

TEST_F(sclObjectNames, StationObjects)
{
    // The device belongs to the port, yet it is found below by its bare name, without the port's.
    station::serialPorts().define("COM_A")->devices().define("Meter");
    g2driver* drv = station::g2Drivers().define("Drv");
    drv->commands().define("ReadAll");
    drv->dataObjects().define("Level");
    drv->programs().define("Calc");
    drv->dataObjects().reference("Later"); // named by a source, not yet defined
    station::legacyDrivers().define("Old")->responses().define("Ack");
    station::registers().reference("Pending"); // a placeholder names nothing yet
    // Object names must match in case, unlike reserved words.
    EXPECT_EQ(scan("\"COM_A\" \"com_a\""), "[\"COM_A\"]18 [ ]2 [\"com_a\"]6");
    // The last name has no closing quote and is still matched as an object.
    EXPECT_EQ(scan("\"Meter\" \"ReadAll\" \"Ack\" \"Pending\" \"Drv"),
              "[\"Meter\"]18 [ ]2 [\"ReadAll\"]18 [ ]2 [\"Ack\"]18 [ ]2 [\"Pending\"]6 [ ]2 [\"Drv]18");
    // A driver's data objects and programs are station objects too.
    EXPECT_EQ(scan("\"Level\" \"Calc\" \"Later\" \"level\""),
              "[\"Level\"]18 [ ]2 [\"Calc\"]18 [ ]2 [\"Later\"]6 [ ]2 [\"level\"]6");
    // Station names mean nothing to a driver's program.
    EXPECT_EQ(scan("\"COM_A\"", true), "[\"COM_A\"]6");
}

// A driver's program names what the driver being edited holds: the tables
// the Edit Device Driver dialog publishes, looked up while they are set.
TEST_F(sclObjectNames, CurrentDriver)
{
    g2driver* pump = station::g2Drivers().define("Pump");
    pump->commands().define("Read");
    pump->dataObjects().define("Level");
    pump->programs().define("Poll");
    pump->programs().reference("Later");
    station::serialPorts().define("COM_A");
    const char* line = "\"Read\" \"Level\" \"Poll\" \"Later\" \"COM_A\"";
    // No context is set yet, so driver mode finds none of these names, although the driver that
    // defines them is in the station database.
    EXPECT_EQ(scan(line, true), "[\"Read\"]6 [ ]2 [\"Level\"]6 [ ]2 [\"Poll\"]6 [ ]2 [\"Later\"]6 [ ]2 [\"COM_A\"]6");
    // The context is given the addresses of the driver's own tables. Later stays a string because
    // it was referenced but not defined, and COM_A because it is a station name.
    setSclDriverContext(&pump->commands(), &pump->dataObjects(), &pump->programs());
    EXPECT_EQ(scan(line, true),
              "[\"Read\"]18 [ ]2 [\"Level\"]18 [ ]2 [\"Poll\"]18 [ ]2 [\"Later\"]6 [ ]2 [\"COM_A\"]6");
    // Working tables of the dialog, apart from the driver's; a table not
    // given is skipped.
    jhashTypedDatabaseTable<g2driverDataObject> edited(5);
    edited.define("Flow");
    // Replaces the whole context and does not add to it, so Read and Level from the earlier tables
    // are strings again.
    setSclDriverContext(nullptr, &edited, nullptr);
    EXPECT_EQ(scan("\"Flow\" \"Read\" \"Level\"", true), "[\"Flow\"]18 [ ]2 [\"Read\"]6 [ ]2 [\"Level\"]6");
    // Station programs still name the station's objects.
    EXPECT_EQ(scan("\"Flow\" \"Level\""), "[\"Flow\"]6 [ ]2 [\"Level\"]18");
    // The context holds the address of the local table, so it has to be cleared before that table
    // goes out of scope.
    clearSclDriverContext();
    EXPECT_EQ(scan("\"Read\" \"Flow\"", true), "[\"Read\"]6 [ ]2 [\"Flow\"]6");
}

} // namespace
