/*
 * Loads legacy driver blocks and checks which lines are accepted, which links are recorded, which
 * errors are reported and what is written back. The smaller tests push lines straight into one
 * driver through lineStatus; the others load whole texts or fixture files, and some save them
 * again. Drivers and masks live in tables shared by the whole station, so a test that loads
 * repeatedly empties them in between with emptyAll.
 */
#include "legacyTestSupport.h"

#include "legacy/legacyTables.h"
#include "store/gstationState.h"

#include <string>

namespace {

// Keeps the driver that lineStatus fed last, so that a test can look into its tables and its
// written form.
class legacyDriverTest : public legacyStation {
protected:
    // Gives the status of feeding the lines to a new driver named Meter. Each call starts from
    // emptied tables, so a name from an earlier call cannot turn up as alreadyLoaded.
    gloadStatus lineStatus(const std::string& lines)
    {
        emptyAll();
        driver = station::legacyDrivers().define("Meter");
        return feedLines(*driver, lines);
    }

    // Entered in the station's table and not owned here; null until a test defines a driver.
    glegacyDriver* driver = nullptr;
};

TEST_F(legacyDriverTest, CommandsRepliesResponsesAndMessages)
{
    struct row {
        const char* lines;
        gloadStatus status;
    };
    // Commands and replies share one set of names, responses and messages another: s may be both a
    // response and a command, but a command s and a reply s collide, as do a response s and a
    // message s. A reference fixes the kind too: the x that a message gives as its reply cannot be
    // defined as a command afterwards.
    const row rows[] = {
        {"COMMAND c, \"\\x05\", r\nRESPONSE r, M", gload::accepted},
        {"RESPONSE r, M, x", gload::invalidValue},
        {"RESPONSE r, \"\"", gload::invalidValue},
        {"REPLY a, x, y", gload::invalidValue},
        {"COMMAND c, x", gload::accepted},
        {"COMMAND c, x, \"\"", gload::invalidValue},
        {"COMMAND c, x, r, s", gload::invalidValue},
        {"COMMAND \"\", x", gload::invalidValue},
        {"RESPONSE s, M\nCOMMAND s, x", gload::accepted},
        {"COMMAND s, x\nREPLY s, y", gload::alreadyLoaded},
        {"RESPONSE s, M\nMESSAGE s, M", gload::alreadyLoaded},
        {"MESSAGE m, M, x\nCOMMAND x, y", gload::invalidValue},
        {"COMMAND c, x, r\nMESSAGE r, M", gload::invalidValue},
        {"ERROR_PATTERN x\nERROR_PATTERN2 y", gload::alreadyLoaded},
        {"PREFIX a{2}\nSUFFIX a{", gload::invalidValue},
        {"ERROR_PATTERN a{", gload::accepted},
        {"DELAY 1\nDELAY 2", gload::alreadyLoaded},
        {"DELAY -1", gload::invalidValue},
        {"COMMAND c", gload::invalidValue},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        EXPECT_EQ(lineStatus(r.lines), r.status);
    }
    ASSERT_EQ(lineStatus("COMMAND c, \"\\x05\", r\nREPLY a, \"x,y\"\nMESSAGE m, M, a\nRESPONSE r, M\nDELAY 0.2"),
              gload::accepted);
    // The fed text spells the byte as the four characters \x05; the driver holds the single byte,
    // and the block written below spells it out again.
    EXPECT_EQ(driver->commands().find("c")->getString().view(), "\x05");
    // Responses are written ahead of commands, although here the command was fed first.
    std::string bytes = writtenBlock(*driver);
    EXPECT_LT(bytes.find("\tRESPONSE\tr, M\n"), bytes.find("\tCOMMAND\t\tc, \"\\x05\", r\n"));
    EXPECT_NE(bytes.find("\tMESSAGE\t\tm, M, a\n"), std::string::npos);
    // The quotes must survive writing: without them the comma would start a third field, which the
    // row REPLY a, x, y shows to be refused.
    EXPECT_NE(bytes.find("\tREPLY\t\ta, \"x,y\"\n"), std::string::npos);
    EXPECT_EQ(driver->responses().find("r")->getMask(), station::legacyMasks().find("M"));
}

// References are links: a command's response and a message's reply count
// as users inside the driver, a response as a user of its mask.
TEST_F(legacyDriverTest, ReferencesAreRecordedAsUsers)
{
    ASSERT_EQ(lineStatus("TITLE Gauge\nCOMMAND c, x, r\nCOMMAND d, y, r\nRESPONSE r, M\nMESSAGE m, M, a\nREPLY a, z"),
              gload::accepted);
    glegacyResponse* r = driver->responses().find("r");
    // The driver is entered as Meter, but its users' texts call it by its title, Gauge.
    EXPECT_EQ(usersOf(r->usedBy()), "\nThe command c in device driver Gauge\nThe command d in device driver Gauge");
    EXPECT_FALSE(r->usedBy().members().isUnused());
    EXPECT_EQ(usersOf(driver->commands().find("a")->usedBy()), "\nThe message m in device driver Gauge");
    // A message takes a mask just as a response does, so both are users of M.
    EXPECT_EQ(usersOf(station::legacyMasks().find("M")->usedBy()),
              "\nThe response r in device driver Gauge\nThe message m in device driver Gauge");
    EXPECT_EQ(driver->commands().find("c")->getResponse(), r);
    // A reply answers with the marker rather than null, which keeps it apart from a command that
    // has no response.
    EXPECT_EQ(driver->commands().find("a")->getResponse(), glegacyCommand::replyMarker());

    // The mask outlives the driver, so the driver's end must take both links off it. This is the
    // object that driver points to; neither driver nor r may be used from here on.
    delete station::legacyDrivers().find("Meter");
    EXPECT_TRUE(station::legacyMasks().find("M")->usedBy().isUnused());
}

TEST_F(legacyDriverTest, UndefinedEntriesAndMasksFailTheLoad)
{
    struct row {
        const char* block;
        const char* listed;
    };
    const row rows[] = {
        {"COMMAND c, x, r", "\n response in legacy device driver Gauge: \"r\""},
        {"MESSAGE m, M, a", "\n reply in legacy device driver Gauge: \"a\""},
        {"RESPONSE r, Nowhere", "\n legacy data mask: \"Nowhere\""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.block);
        emptyAll();
        messages.messages.clear();
        // The mask M is complete, so the one thing undefined in the text is what the row's entry
        // names.
        std::string text = "MASK M\n\tPATTERN2 #\n\tBUFFER_SIZE 1\n\tTIMEOUT 1\nEND\nDRIVER D\n\tTITLE Gauge\n\t" +
                           std::string(r.block) + "\nEND\n";
        EXPECT_EQ(loadText(text), gloadError::undefinedObjects);
        EXPECT_EQ(messages.lastText(),
                  "The following non-existent objects were referenced by other objects:\n" + std::string(r.listed));
        // One undefined name fails the whole load: driver D must not stay behind in the table.
        EXPECT_EQ(station::legacyDrivers().count(), 0);
    }

    // A placeholder of either kind, made by a device's poll, is listed by
    // what its kind is not yet.
    emptyAll();
    driver = station::legacyDrivers().define("D");
    // These references name entries without saying whether x is a command or a reply, or y a
    // response or a message, so the listing has to offer both words.
    driver->referenceCommand("x");
    driver->referenceResponse("y");
    gstr listed("");
    driver->listUndefinedReferences(listed);
    // Responses are listed before commands, although x was referenced first. With no title the
    // driver goes by its name, D.
    EXPECT_EQ(listed.view(), "\n response or message in legacy device driver D: \"y\""
                             "\n command or reply in legacy device driver D: \"x\"");
}

// A command's response must be no message and a message's reply no command:
// the line that names or defines the entry of the other kind is refused as an
// invalid value, whichever of the two lines comes first.
TEST_F(legacyDriverTest, CounterpartOfTheOtherKindIsRefusedAtItsLine)
{
    struct row {
        const char* entries;
        int refusedLine;
    };
    const row rows[] = {
        {"MESSAGE m, M\n\tDELAY 1\n\tCOMMAND c, x, m", 9},
        {"COMMAND c, x, m\n\tMESSAGE m, M", 8},
        {"COMMAND c, x\n\tMESSAGE m, M, c", 8},
        {"MESSAGE m, M, c\n\tCOMMAND c, x", 8},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.entries);
        emptyAll();
        std::string text = "MASK M\n\tPATTERN2 #\n\tBUFFER_SIZE 1\n\tTIMEOUT 1\nEND\nDRIVER D\n\t" +
                           std::string(r.entries) + "\nEND\n";
        EXPECT_EQ(loadText(text), gloadError::invalidFieldValue);
        // A search from position 0 only finds the text at the very start; the file's name after it
        // is left unchecked.
        EXPECT_EQ(messages.lastText().rfind("Invalid field value on line " + std::to_string(r.refusedLine) + " of file ", 0),
                  0u)
            << messages.lastText();
    }
}

TEST_F(legacyDriverTest, DelayIsZeroAfterLoadingWhenNotGiven)
{
    ASSERT_EQ(lineStatus("COMMAND c, x\nEND"), gload::finished);
    EXPECT_EQ(driver->getDelay().get(), 0u);
    // A DELAY line is written even though none was read.
    EXPECT_EQ(writtenBlock(*driver), "DRIVER Meter\n\tDELAY\t\t0\n\tCOMMAND\t\tc, x\nEND\n");
}

// Written with its responses first and read back, a block keeps its order
// even where a message named a reply before the reply's line.
TEST_F(legacyDriverTest, LibraryLoadsAndSavesByteForByte)
{
    ASSERT_EQ(load(legacyFixture("legacy.kdl"), true), gloadError::none) << messages.lastText();
    std::string first = saved(true);
    EXPECT_EQ(first, fileBytes(legacyFixture("legacy.expected.kdl")));

    emptyAll();
    ASSERT_EQ(load(legacyFixture("legacy.expected.kdl"), true), gloadError::none);
    // The saved form is a fixed point: loading the expected file into emptied tables and saving it
    // again changes nothing.
    EXPECT_EQ(saved(true), first);
    const glegacyDriver* meter = station::legacyDrivers().find("Meter");
    EXPECT_EQ(meter->commands().find("Read")->getString().view(), "R\x05,");
    EXPECT_EQ(meter->commands().find("Status")->getString().view(), "S\\");
    // The delay is held in milliseconds, so this is 0.2 seconds.
    EXPECT_EQ(meter->getDelay().get(), 200u);
}

TEST_F(legacyDriverTest, StationWithParametersLoadsAndSavesByteForByte)
{
    ASSERT_EQ(load(legacyFixture("parameters.stn")), gloadError::none) << messages.lastText();
    std::string first = saved();
    EXPECT_EQ(first, fileBytes(legacyFixture("parameters.expected.stn")));
    emptyAll();
    ASSERT_EQ(load(legacyFixture("parameters.expected.stn")), gloadError::none);
    EXPECT_EQ(saved(), first);
    // The length is given because the third of the four bytes is a null, which would otherwise end
    // the string after the comma.
    EXPECT_EQ(station::legacyParameters().find("Bell")->getDefaultValue().view(), std::string("\a,\0x", 4));
    EXPECT_TRUE(station::legacyParameters().find("Empty")->getDefaultValue().isEmpty());
}

TEST_F(legacyDriverTest, ImportedResponsesUseStationMasks)
{
    glegacyMask* shared = mask("Shared");
    // Takes the name Lib in the station, so the imported driver must become Lib-2.
    station::legacyDrivers().define("Lib");
    std::string path = folder.path("lib.kdl");
    putFile(path, "MASK Shared\n\tPATTERN2 x\n\tBUFFER_SIZE 1\n\tTIMEOUT 1\nEND\n"
                  "MASK Own\n\tPATTERN2 y\n\tBUFFER_SIZE 1\n\tTIMEOUT 1\nEND\n"
                  "DRIVER Lib\n\tRESPONSE a, Shared\n\tRESPONSE b, Own\n\tMESSAGE c, Own\nEND\n");
    ASSERT_EQ(load(path, true, true), gloadError::none) << messages.lastText();
    glegacyDriver* library = driverLibrary::legacyDrivers().find("Lib");
    glegacyMask* own = driverLibrary::legacyMasks().find("Own");
    // Cleared so that the 1 checked below can only come from the import.
    stationState().modified = 0;

    library->importIntoStation();
    // The library's own object moves into the station; no copy is made, so library stays usable.
    EXPECT_EQ(station::legacyDrivers().find("Lib-2"), library);
    EXPECT_EQ(library->getLibraryFlag(), 0);
    EXPECT_EQ(stationState().modified, 1);
    // The station already has a mask Shared, so the response is linked to that one and the
    // library's mask is left behind without users. Own has no namesake in the station and moves
    // over with the driver.
    EXPECT_EQ(library->responses().find("a")->getMask(), shared);
    EXPECT_EQ(usersOf(shared->usedBy()), "\nThe response a in device driver Lib-2");
    EXPECT_EQ(library->responses().find("b")->getMask(), own);
    EXPECT_EQ(library->responses().find("c")->getMask(), own);
    EXPECT_EQ(station::legacyMasks().find("Own"), own);
    EXPECT_EQ(own->getLibraryFlag(), 0);
    EXPECT_EQ(driverLibrary::legacyMasks().find("Own"), nullptr);
    EXPECT_TRUE(driverLibrary::legacyMasks().find("Shared")->usedBy().isUnused());
}

} // namespace
