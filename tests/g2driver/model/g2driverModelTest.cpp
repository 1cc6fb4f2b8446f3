/*
 * Feeds definition lines to a station driver tagged Pump and checks the returned status, the
 * objects built, the text written back and the lists of undefined names. lineStatus begins again
 * with an emptied station and a new driver, whereas feedLines and direct calls on the tables build
 * on what is already there. Other tests work on parameter values, on copies made for editing and
 * on a library driver taken into the station. The last fixture loads a complete station file from
 * disk instead, because its checks concern the reported line number and the fate of the whole
 * driver.
 */
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverParameterValue.h"
#include "g2driver/model/g2driverTables.h"
#include "ports/portTestSupport.h"
#include "store/stationFile.h"
#include "support/model/recordingMessages.h"
#include "foundation/jhashIterator.h"
#include "support/model/stationLines.h"

#include <string>

namespace {

// Objects found through driver belong to the driver of the latest SetUp. Since lineStatus runs
// SetUp again, look them up after that call and not before it.
class g2driverModel : public emptyStation {
protected:
    void SetUp() override
    {
        // The base class prepares the station first; the driver is then defined in the station's
        // own table.
        emptyStation::SetUp();
        driver = station::g2Drivers().define("Pump");
    }
    gloadStatus lineStatus(const std::string& lines)
    {
        // Starts over for each call, so a name used in one row is free again in the next. To add
        // lines to the present driver, call feedLines directly.
        emptyAll();
        SetUp();
        return feedLines(*driver, lines);
    }
    std::string written() { return writtenBlock(*driver); }

    // Points at the entry in the station's driver table and is set anew by each SetUp; the fixture
    // does not delete it.
    g2driver* driver = nullptr;
};

TEST_F(g2driverModel, ParameterLines)
{
    struct row {
        const char* line;
        gloadStatus status;
    };
    // Value names come in pairs of number and name, so a lone 0 is refused, and so is a second
    // name for 0. Only the digital rows are accepted with such pairs; the analog one is refused.
    const row rows[] = {
        {"PARAMETER Channel, DIGITAL", gload::accepted},
        {"PARAMETER Channel, DIGITAL, 1, On, 0, Off", gload::accepted},
        {"PARAMETER Channel, DIGITAL, 0, Off, 0, On", gload::invalidValue},
        {"PARAMETER Channel, DIGITAL, 0", gload::invalidValue},
        {"PARAMETER Channel, ANALOG, 0, Off", gload::invalidValue},
        {"PARAMETER Channel", gload::invalidValue},
        {"PARAMETER Channel, COLOUR", gload::invalidValue},
        {"PARAMETER Channel, BISTATE\nPARAMETER Channel, BISTATE", gload::alreadyLoaded},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(lineStatus(r.line), r.status);
    }
    // The parameters keep the order in which they were loaded, Mode before Channel, while the
    // value names come out by number, 1 before 2. The name that contains a comma must be quoted
    // again, or it would read back as two fields.
    ASSERT_EQ(lineStatus("PARAMETER Mode, DIGITAL, 2, \"Auto, slow\", 1, Manual\nPARAMETER Channel, DIGITAL"),
              gload::accepted);
    EXPECT_EQ(written(), "G2DRIVER Pump\n\tPARAMETER\tMode, DIGITAL, 1, Manual, 2, \"Auto, slow\"\n"
                         "\tPARAMETER\tChannel, DIGITAL\nEND\n");
}

TEST_F(g2driverModel, InternalParameterReferredToFromOutsideIsRefused)
{
    ASSERT_EQ(lineStatus("COMMAND Read"), gload::accepted);
    g2driverCommand* read = driver->commands().find("Read");
    // Ch is a placeholder at this point, known by reference only. Its flag has to be set before
    // the INTERNAL_PARAM line is fed, since that line is what must be refused.
    read->parameters().reference("Ch")->setInternal(-1);
    EXPECT_EQ(feedLines(*read, "INTERNAL_PARAM Ch, DIGITAL"), gload::invalidValue);
}

TEST_F(g2driverModel, ParameterValues)
{
    g2driverParameterValueTable values(5);
    struct row {
        const char* line;
        gloadStatus status;
    };
    // All rows share one table, so the second line for A is refused because of the first, and A
    // keeps the value on. The descriptions below depend on the four accepted values A, C, E and G.
    const row rows[] = {
        {"A, BISTATE, ON", gload::accepted},     {"B, BISTATE, MAYBE", gload::invalidValue},
        {"C, DIGITAL, 3", gload::accepted},      {"D, DIGITAL, -3", gload::invalidValue},
        {"E, ANALOG, 1e3", gload::accepted},     {"F, ANALOG, inf", gload::invalidValue},
        {"G, STRING, \"x, y\"", gload::accepted}, {"H STRING x", gload::invalidValue},
        {"A, BISTATE, OFF", gload::alreadyLoaded}, {"I, DIGITAL, 1, 2", gload::invalidValue},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        gstr value(r.line);
        EXPECT_EQ(g2driverParameterValue::loadLine(values, value), r.status);
    }

    // Z is declared but has no value, so the description skips it. The order follows the
    // declarations, 1e3 is shown as 1000, and C appears as the number 3 because only 2 has a name.
    ASSERT_EQ(lineStatus("PARAMETER A, BISTATE\nPARAMETER C, DIGITAL, 2, Two\nPARAMETER Z, DIGITAL\n"
                         "PARAMETER E, ANALOG\nPARAMETER G, STRING"),
              gload::accepted);
    gstr text("");
    g2driverParameterValue::describeList(text, driver->parameters().ordered(), values);
    EXPECT_EQ(text.view(), " (A = on, C = 3, E = 1000, G = \"x, y\")");
    // With the value 2 the name given in the PARAMETER line is found, so the same list now shows
    // Two.
    values.find("C")->setDigital(2);
    text.assign("");
    g2driverParameterValue::describeList(text, driver->parameters().ordered(), values);
    EXPECT_EQ(text.view(), " (A = on, C = Two, E = 1000, G = \"x, y\")");
    // With no values at all the result is empty text, not a pair of empty parentheses.
    g2driverParameterValueTable none(5);
    text.assign("");
    g2driverParameterValue::describeList(text, driver->parameters().ordered(), none);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(g2driverModel, BlocksOfTheDriver)
{
    struct row {
        const char* lines;
        gloadStatus status;
    };
    // A name runs to the comma or the end of the line: "Read Write" is one name with a space,
    // while "Read, Write" has a field too many. A command may not be given a second time, even
    // after its first block was closed. An error code repeated with another kind counts as already
    // loaded, since the first line defined it.
    const row rows[] = {
        {"COMMAND Read\nCR_TEMPLATE T\nEND\nCOMMAND Read", gload::alreadyLoaded},
        {"COMMAND Read Write", gload::accepted},
        {"COMMAND Read, Write", gload::invalidValue},
        {"COMMAND", gload::invalidValue},
        {"CR_TEMPLATE T\nBUFFER_SIZE 0", gload::invalidValue},
        {"CR_TEMPLATE T\nDELAY 1\nDELAY 2", gload::alreadyLoaded},
        {"COMMAND C\nCR_TEMPLATE T\nCR_TEMPLATE T", gload::alreadyLoaded},
        {"ERROR_CODE E, NUMERICAL VALUE\nERROR_CODE E, STRING VALUE", gload::alreadyLoaded},
        {"ERROR_CODE E, TEXT", gload::invalidValue},
        {"ERROR_CODE E, NUMERICAL VALUE, STRING VALUE", gload::invalidValue},
        {"ERROR_CODE E, STRING VALUE 2", gload::invalidValue},
        {"ERROR_CODE E, STRING VALUE", gload::accepted},
        {"DELAY 0.1\nDELAY 0.2", gload::alreadyLoaded},
        {"INIT_SEQUENCE LATER", gload::invalidValue},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(lineStatus(r.lines), r.status);
    }
}

TEST_F(g2driverModel, CommandOverridesAreWrittenOnlyForTemplatesThatExpectAResponse)
{
    // Quiet has a delay but no buffer size or response elements. The command's TIMEOUT line is
    // accepted all the same and kept in the command, just not written.
    ASSERT_EQ(lineStatus("CR_TEMPLATE Quiet\nDELAY 0.5\nEND\nCOMMAND Go\nCR_TEMPLATE Quiet\nTIMEOUT 1\nEND"),
              gload::accepted);
    EXPECT_EQ(written(), "G2DRIVER Pump\n\tCR_TEMPLATE\tQuiet\n\t\tDELAY\t\t0.5\n\tEND\n"
                         "\tCOMMAND\t\tGo\n\t\tCR_TEMPLATE\tQuiet\n\tEND\nEND\n");
    // A buffer size is enough for the template to count as expecting a response. The timeout
    // loaded earlier then appears in the output without being set again.
    driver->templates().find("Quiet")->setBufferSize(10);
    EXPECT_NE(written().find("\t\tTIMEOUT\t\t1\n"), std::string::npos);
}

TEST_F(g2driverModel, PlaceholdersAreListed)
{
    // Shape and Status come into being only because the command and the error handling name them,
    // so both are listed. Go and its parameter X are defined and are not.
    ASSERT_EQ(lineStatus("TITLE Pumps\nCOMMAND Go\nCR_TEMPLATE Shape\nPARAMETER X, DIGITAL\nEND\n"
                         "ERROR_HANDLING Status, NUMERICAL VALUE\nIGNORE_ERRORS DEFAULT\nREINIT_ERRORS NONE\n"
                         "RETRY_ERRORS NONE\nEND"),
              gload::accepted);
    // Adds a parameter and a command by reference alone, so that each of the four kinds of name
    // has one entry. The entries show the title Pumps in place of the tag Pump.
    driver->parameters().referenceAs("Address", 0);
    driver->referenceCommand("Stop");
    gstr text("");
    driver->listUndefinedReferences(text);
    EXPECT_EQ(text.view(), "\n parameter in device driver Pumps : \"Address\""
                           "\n error code in device driver Pumps : \"Status\""
                           "\n command template in device driver Pumps: \"Shape\""
                           "\n command in device driver Pumps: \"Stop\"");
    gstr users("");
    // The way back from a placeholder to its user: Shape knows that Go refers to it.
    driver->templates().find("Shape")->usedBy().describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe command Go in device driver Pumps");
}

TEST_F(g2driverModel, DefaultsAfterLoadingAndWhatIsWritten)
{
    const struct {
        const char* lines;
        gloadStatus status;
    } rows[] = {
        {"RETRIES 0", gload::invalidValue},
        {"RETRIES -1", gload::invalidValue},
        {"RETRIES 2\nRETRIES 3", gload::alreadyLoaded},
        {"INIT_SEQUENCE FIRST TIME\nCOMMAND Go\nEND\nEND\nINIT_SEQUENCE FIRST TIME", gload::alreadyLoaded},
        {"PROGRAM P\nEND\nPROGRAM P", gload::alreadyLoaded},
        {"PROGRAM P\nINTERNAL MAYBE", gload::invalidValue},
        {"OBJECT O, ANALOG\nSOURCE PARAMETER\nEND\nEND\nOBJECT O, ANALOG", gload::alreadyLoaded},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(lineStatus(r.lines), r.status);
    }

    // Nothing given: no delay, one attempt, errors ignored by default and
    // neither reinitialized nor retried, none of which is written but the
    // attempt.
    ASSERT_EQ(lineStatus("END"), gload::finished);
    EXPECT_EQ(driver->getDelay(), gmilliseconds(0));
    EXPECT_EQ(driver->getRetries(), 1);
    EXPECT_EQ(driver->errorHandling().ignoreSet().getKind(), g2driverErrorValueSet::byDefault);
    EXPECT_EQ(written(), "G2DRIVER Pump\n\tRETRIES\t\t1\nEND\n");
    // The error handling given here equals the defaults for all three sets, so its block is left
    // out of the output although it was loaded. INTERNAL YES differs from the default and is
    // written.
    ASSERT_EQ(lineStatus("ERROR_CODE S, NUMERICAL VALUE\nERROR_HANDLING S, NUMERICAL VALUE\nIGNORE_ERRORS DEFAULT\n"
                         "REINIT_ERRORS NONE\nRETRY_ERRORS NONE\nEND\nPROGRAM P\nINTERNAL YES\nEND\nEND"),
              gload::finished);
    EXPECT_EQ(written(), "G2DRIVER Pump\n\tRETRIES\t\t1\n\tERROR_CODE\tS, NUMERICAL VALUE\n"
                         "\tPROGRAM\t\tP\n\t\tINTERNAL\tYES\n\tEND\nEND\n");
}

// A driver's PROGRAM block carries the SCL program: code, limit, coders and
// the internal flag, each refused as a station program refuses it.
TEST_F(g2driverModel, ProgramBlocksCarryTheirCodeLimitAndCoders)
{
    // A coder's number is unique whatever its kind, so a bistate encoder 7 is refused after a
    // string encoder 7. Keywords that a driver's program does not have, SHOW_ALWAYS and TITLE,
    // give unknownKeyword and not invalidValue.
    const struct {
        const char* lines;
        gloadStatus status;
    } rows[] = {
        {"PROGRAM P\nLIMIT 0", gload::invalidValue},
        {"PROGRAM P\nLIMIT -5", gload::invalidValue},
        {"PROGRAM P\nLIMIT 5\nLIMIT 6", gload::alreadyLoaded},
        {"PROGRAM P\nINTERNAL NO\nINTERNAL YES", gload::alreadyLoaded},
        {"PROGRAM P\nDECODER 7", gload::invalidValue},
        {"PROGRAM P\nDECODER 7, BOGUS", gload::invalidValue},
        {"PROGRAM P\nENCODER 7, STRING\nEND\nENCODER 7, BISTATE", gload::alreadyLoaded},
        {"PROGRAM P\nSHOW_ALWAYS YES", gload::unknownKeyword},
        {"PROGRAM P\nTITLE Poll", gload::unknownKeyword},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(lineStatus(r.lines), r.status);
    }

    // The three CODE lines cover plain text with quotes inside it, an empty line, and a quoted
    // line with escaped quotes. The decoders are given as 10 and then 2 to show that the output
    // sorts them by number.
    ASSERT_EQ(lineStatus("PROGRAM \"Poll, fast\"\nCODE 10 SENDCMD \"Read\"\nCODE\nCODE \"20 PRINT \\\"x\\\"\"\n"
                         "LIMIT 50\nDECODER 10, STRING\nPATTERN @+\nEND\nDECODER 2, BISTATE\nON_STRING 1\nOFF_STRING 0\nEND\n"
                         "ENCODER 1, STRING\nREPLACEMENT ?\nEND\nEND\nPROGRAM Idle\nINTERNAL NO\nEND\nEND"),
              gload::finished);
    g2driverProgram* poll = driver->programs().find("Poll, fast");
    ASSERT_NE(poll, nullptr);
    // Lines are joined by a carriage return: three lines give two of them, and they stand side by
    // side because the middle line is empty.
    EXPECT_EQ(poll->code().view(), "10 SENDCMD \"Read\"\r\r20 PRINT \"x\"");
    EXPECT_EQ(poll->limit(), 50);
    EXPECT_EQ(poll->getInternal(), 0);
    EXPECT_EQ(poll->decoders().find(2)->getKind(), 1);
    // Compares addresses: the title that the program hands out is its name object itself and not a
    // copy of it.
    EXPECT_EQ(&poll->getOwnerTitle(), &poll->getName());
    // The third code line comes back without the quotes and escapes it was loaded with, and
    // INTERNAL NO on Idle leaves no line because it is the default.
    EXPECT_EQ(written(), "G2DRIVER Pump\n\tRETRIES\t\t1\n"
                         "\tPROGRAM\t\t\"Poll, fast\"\n"
                         "\t\tCODE\t\t10 SENDCMD \"Read\"\n\t\tCODE\t\t\n\t\tCODE\t\t20 PRINT \"x\"\n"
                         "\t\tLIMIT\t\t50\n"
                         "\t\tDECODER\t\t2, BISTATE\n\t\t\tON_STRING\t1\n\t\t\tOFF_STRING\t0\n\t\tEND\n"
                         "\t\tDECODER\t\t10, STRING\n\t\t\tPATTERN\t\t@+\n\t\tEND\n"
                         "\t\tENCODER\t\t1, STRING\n\t\t\tREPLACEMENT\t?\n\t\tEND\n"
                         "\tEND\n"
                         "\tPROGRAM\t\tIdle\n\tEND\nEND\n");

    // The driver editor's working copy: the body and flag with coders of
    // its own, no callers.
    poll->setInternal(1);
    g2driverProgram copy(*poll);
    EXPECT_EQ(copy.getName().view(), "Poll, fast");
    EXPECT_EQ(copy.isDefined(), 1);
    EXPECT_EQ(copy.getInternal(), 1);
    EXPECT_EQ(copy.code().view(), poll->code().view());
    EXPECT_NE(copy.decoders().find(2), poll->decoders().find(2));
    // remove hands the decoder back to the caller, who deletes it. The copy must still have its
    // own decoder 2 afterwards, which it would not if the two programs shared their coders.
    delete poll->decoders().remove(2);
    EXPECT_NE(copy.decoders().find(2), nullptr);
}

TEST_F(g2driverModel, UndefinedReferencesOfEveryTable)
{
    // The conditions test V and W, which no element provides, so both become placeholders, one
    // among the response values and one among the error response values. D is named by its element
    // and is not listed.
    ASSERT_EQ(lineStatus("TITLE Pumps\nCOMMAND Go\nCR_TEMPLATE Shape\nEND\n"
                         "CR_TEMPLATE Used\nBUFFER_SIZE 4\nDELAY 1\n"
                         "RESPONSE_ELEMENT DATA\nCONDITION \"V\", =, 1\nNAME \"D\"\nPATTERN x\nEND\n"
                         "ERROR_ELEMENT REGEXP\nCONDITION \"W\", =, 1\nPATTERN x\nEND\nEND"),
              gload::accepted);
    // These calls only refer to names, which creates the remaining placeholders without loading
    // any line that defines them.
    driver->templates().find("Used")->responseDataNames().reference("Other");
    driver->commands().find("Go")->parameters().referenceAs("Speed", g2parameterScope::command);
    driver->referenceDataObject("Level");
    driver->programs().reference("Calc");
    gstr text("");
    driver->listUndefinedReferences(text);
    // Entries for a template's names show the driver's tag Pump, while the other entries show its
    // title Pumps.
    EXPECT_EQ(text.view(), "\n command template in device driver Pumps: \"Shape\""
                           "\n response data in command template Used of device driver Pump : \"Other\""
                           "\n response value in command template Used of device driver Pump : \"V\""
                           "\n error response value in command template Used of device driver Pump : \"W\""
                           "\n parameter in command Go of device driver Pumps : \"Speed\""
                           "\n data object in device driver Pumps: \"Level\""
                           "\n program in device driver Pumps: \"Calc\"");
}

TEST_F(g2driverModel, TakenIntoTheStationUnderAFreeTag)
{
    // PS and PS-2 are taken in the station, so the first free tag is PS-3. The library keeps its
    // drivers in a table of its own, where PS can be defined as well.
    station::g2Drivers().define("PS");
    station::g2Drivers().define("PS-2");
    g2driver* imported = driverLibrary::g2Drivers().define("PS");
    imported->setLibraryFlag(1);
    imported->importIntoStation();
    EXPECT_EQ(imported->getTag().view(), "PS-3");
    // The very same object is now found in the station, so the import moves the driver and does
    // not copy it; the pointer stays good.
    EXPECT_EQ(station::g2Drivers().find("PS-3"), imported);
    EXPECT_EQ(imported->getLibraryFlag(), 0);
}

TEST_F(g2driverModel, ParameterValuesReplacedByTheBatchTools)
{
    // The search and the replacement are read as values of the parameter's kind: 2.50 matches 2.5,
    // while MAYBE is no bistate value and 4.5 no digital one, so nothing changes and 0 is
    // returned. In the string only the first "a" is replaced, and the result is quoted again
    // because of its comma.
    const struct {
        const char* value;
        const char* find;
        const char* replacement;
        int changed;
        const char* after;
    } rows[] = {
        {"A, BISTATE, ON", "ON", "OFF", 1, "A, BISTATE, OFF"},
        {"A, BISTATE, ON", "OFF", "ON", 0, "A, BISTATE, ON"},
        {"A, BISTATE, ON", "ON", "MAYBE", 0, "A, BISTATE, ON"},
        {"D, DIGITAL, 3", "3", "4", 1, "D, DIGITAL, 4"},
        {"D, DIGITAL, 3", "3", "4.5", 0, "D, DIGITAL, 3"},
        {"D, DIGITAL, 3", "2", "4", 0, "D, DIGITAL, 3"},
        {"N, ANALOG, 2.5", "2.50", "7", 1, "N, ANALOG, 7"},
        {"S, STRING, \"a, a\"", "a", "b", 1, "S, STRING, \"b, a\""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.value);
        g2driverParameterValueTable values(5);
        gstr line(r.value);
        ASSERT_EQ(g2driverParameterValue::loadLine(values, line), gload::accepted);
        jhashTypedIterator<g2driverParameterValue> it(values);
        g2driverParameterValue* value = nullptr;
        // The table holds exactly one value, so a single step of the iterator fetches it.
        it.get(value);
        EXPECT_EQ(value->replace(r.find, r.replacement, true, false), r.changed);
        std::string text = writtenText([&](CObjectFile& file) { value->write(file, 1); });
        EXPECT_EQ(text, std::string(r.after) + "\n");
    }
}

TEST_F(g2driverModel, EditedParametersKeepTheirIdentity)
{
    ASSERT_EQ(lineStatus("PARAMETER A, DIGITAL\nPARAMETER B, BISTATE\nPARAMETER C, ANALOG"), gload::accepted);
    // The addresses are kept to show later that the same objects survive the assignment and were
    // not replaced by equal ones.
    g2driverParameter* a = driver->parameters().find("A");
    g2driverParameter* c = driver->parameters().find("C");
    gusesList user(nullptr);
    // Gives C a user, which is what keeps it in the table once its definition is gone. B has no
    // user and disappears.
    user.add(c->usedBy(3));
    g2driverParameterTable edited;
    edited.copyFrom(driver->parameters(), true);
    // The copy must know that C is in use although the user refers to the original parameter.
    EXPECT_FALSE(edited.find("C")->isUnused());
    ASSERT_EQ(feedLines(*driver, "PARAMETER D, STRING"), gload::accepted);
    g2driverParameterTable newer;
    ASSERT_EQ(newer.readLine(gstr("A, DIGITAL, 1, One"), g2parameterScope::driver, 0), gload::accepted);
    // The new table holds only A, so B and D vanish, C loses its definition, and A takes over the
    // new value name within its existing object.
    driver->parameters().assignFrom(newer);
    EXPECT_EQ(driver->parameters().find("A"), a);
    EXPECT_EQ(a->valueName(1).view(), "One");
    EXPECT_EQ(driver->parameters().find("B"), nullptr);
    // C is no longer defined but still used: it stays as a placeholder.
    EXPECT_EQ(driver->parameters().find("C"), c);
    EXPECT_FALSE(c->isDefined());
    // Only A counts here: C can still be found by name, but as a placeholder it has no place among
    // the ordered parameters.
    EXPECT_EQ(driver->parameters().ordered().size(), 1);
}

// A driver's error handling as a station file gives it: the lines of its
// three error sets are refused with their line number unless they say
// NONE, DEFAULT or VALUES followed by the values.
class errorHandlingLines : public emptyStation {
protected:
    // The station with the three set lines given; the set line under test is
    // line 5 of the file.
    int load(const std::string& ignore, const std::string& reinit, const std::string& retry)
    {
        // Both the station and the recorded messages are cleared, so that the driver found and the
        // last message belong to this load alone.
        emptyAll();
        messages.messages.clear();
        putFile(path, "G2DRIVER Pump\n\tERROR_CODE\tCode, NUMERICAL VALUE\n"
                      "\tERROR_HANDLING\tCode, NUMERICAL VALUE\n\t\tREINIT_ERRORS\t"
                          + reinit + "\n\t\tIGNORE_ERRORS\t" + ignore + "\n\t\tRETRY_ERRORS\t" + retry
                          + "\n\tEND\nEND\n");
        return loadObjectFile(gstrSlice(path.c_str()), false, false);
    }

    tempFolder folder;
    // Uses folder in its initializer, so it has to be declared after it.
    std::string path = folder.path("station.stn");
    recordingMessages messages;
};

TEST_F(errorHandlingLines, ASetThatIsNotNoneDefaultOrValuesIsRefusedOnItsLine)
{
    // NONE and DEFAULT take no values, VALUES needs at least one after a comma, and the values
    // must be numbers.
    const char* refused[] = {"VALUE, 7", "YES, 7", "NUMERICAL VALUE, 7", "NONE, 7", "DEFAULT, 7", "VALUES 7", "VALUES",
                             "7", "VALUES, x"};
    for (const char* set : refused) {
        SCOPED_TRACE(set);
        EXPECT_EQ(load(set, "NONE", "NONE"), gloadError::invalidFieldValue);
        // rfind from position 0 tests only for the beginning of the message; the file's path
        // follows and differs with the temporary folder.
        EXPECT_EQ(messages.lastText().rfind("Invalid field value on line 5 of file ", 0), 0u) << messages.lastText();
        EXPECT_EQ(station::g2Drivers().find("Pump"), nullptr);
    }
}

TEST_F(errorHandlingLines, NoneDefaultAndValuesLoadAndAreWrittenBackAsRead)
{
    // 4294967295 is the largest unsigned 32-bit number, so a value kept as a signed int would not
    // come back as it was read.
    const char* sets[] = {"VALUES, 7", "VALUES, 7, 300, 4294967295"};
    for (const char* set : sets) {
        SCOPED_TRACE(set);
        // Has to stop the test on failure, because the next line uses the driver found by its tag
        // without checking for null.
        ASSERT_EQ(load(set, "NONE", "DEFAULT"), gloadError::none) << messages.lastText();
        g2driverErrorHandling& handling = station::g2Drivers().find("Pump")->errorHandling();
        // The sets are written in the order ignore, reinit, retry, although the file gave reinit
        // first. DEFAULT for the retry set is written out here.
        EXPECT_NE(writtenBlock(handling).find("\tIGNORE_ERRORS\t" + std::string(set) + "\n\tREINIT_ERRORS\tNONE\n"
                                              "\tRETRY_ERRORS\tDEFAULT\n"),
                  std::string::npos)
            << writtenBlock(handling);
    }
}

} // namespace
