/*
 * Loads a driver from station files and checks that saving, copying and editing it change nothing.
 * The fixture's load and save helpers work on files, while the copy tests compare the written
 * blocks of single templates, commands and objects. Because the text holds only names, some tests
 * also look at pointers and user lists to see that a copy is bound in its own tables. Copies are
 * made in the order of dependence: templates, then the commands that name them, then the data
 * objects that name the commands.
 */
#include "g2driver/model/g2driverCommandElement.h"
#include "g2driver/model/g2driverProgram.h"
#include "g2driver/model/g2driverResponseElement.h"
#include "g2driver/model/g2driverTables.h"
#include "g2driverTestSupport.h"
#include "store/stationFile.h"
#include "support/model/recordingMessages.h"

#include <set>
#include <string>
#include <vector>

namespace {

class driverFixture : public emptyStation {
protected:
    int loadFile(const std::string& path) { return loadObjectFile(gstrSlice(path.c_str()), false, false); }
    std::string saved()
    {
        std::string out = folder.path("out.stn");
        EXPECT_EQ(saveObjectFile(gstrSlice(out.c_str()), false), gsaveError::none);
        return fileBytes(out);
    }
    // Looks the driver up anew at each call, so a test gets the current one after emptyAll() and a
    // second load. The file has to be loaded first, as callers use the result at once.
    g2driver* meter() { return station::g2Drivers().find("Meter"); }

    tempFolder folder;
    recordingMessages messages;
};

TEST_F(driverFixture, EveryElementKindLoadsAndSavesByteForByte)
{
    ASSERT_EQ(loadFile(g2Fixture("meter.stn")), gloadError::none) << messages.lastText();
    std::string first = saved();
    // The input is not in saved form, so its result is compared with a second file. That file must
    // then load and save to the same bytes. The checks further down look at the driver from this
    // second load.
    EXPECT_EQ(first, fileBytes(g2Fixture("meter.expected.stn")));
    emptyAll();
    ASSERT_EQ(loadFile(g2Fixture("meter.expected.stn")), gloadError::none) << messages.lastText();
    EXPECT_EQ(saved(), first);

    g2driverCommandTemplate* read = meter()->templates().find("Read");
    ASSERT_NE(read, nullptr);
    // The set counts the different kinds and the list keeps the order. There are 12 texts but 11
    // kinds, because the two checksums share one.
    std::set<int> commandKinds;
    std::vector<std::string> commandTexts;
    for (int32_t i = 0; i < read->elements().size(); ++i) {
        commandKinds.insert(read->elements()[i]->typeId());
        commandTexts.emplace_back(read->elements()[i]->describe().view());
    }
    EXPECT_EQ(commandKinds.size(), 11u);
    EXPECT_EQ(commandTexts, (std::vector<std::string>{"\"\\x02R\"", "Data length", "Address", "Mode", "Hold", "Scale",
                                                      "Tag", "2 bistate parameter bits", "0.25s delay", "Body",
                                                      "Checksum", "Checksum"}));
    std::set<int> responseKinds;
    std::vector<std::string> responseTexts;
    // The error elements follow the normal ones in the same list of texts. They begin at "\x15",
    // which makes Fault number 2 when counted from 0.
    for (const g2driverResponseList* list : {&read->responses(), &read->errors()}) {
        for (int32_t i = 0; i < list->count(); ++i) {
            responseKinds.insert(list->element(i)->getType());
            responseTexts.emplace_back(list->element(i)->describe().view());
        }
    }
    EXPECT_EQ(responseKinds.size(), 13u);
    EXPECT_EQ(responseTexts, (std::vector<std::string>{"\"\\x02\"", "Command element number 3", "Address", "Mode",
                                                       "Hold", "Scale", "Tag", "Count", "Unit", "\"#\"", "Values",
                                                       "Tail", "Checksum", "\"\\x15\"", "Code", "Fault",
                                                       "Message"}));
    EXPECT_TRUE(read->hasResponseData());
    EXPECT_EQ(read->errors().element(2)->getErrorCode(), meter()->errorCodes().find("Fault"));
}

TEST_F(driverFixture, ReferrersDescribeThemselves)
{
    ASSERT_EQ(loadFile(g2Fixture("meter.stn")), gloadError::none) << messages.lastText();
    gstr users("");
    // The driver is found by its tag Meter, but the text shows its longer title.
    meter()->templates().find("Read")->usedBy().describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe command ReadInlet in device driver Flow meter, G2");
    users.assign("");
    meter()->parameters().find("Address")->describeUsers(users);
    // Read is listed once for each reference and not once for each template: an element of the
    // command and one of the response both use Address.
    EXPECT_EQ(users.view(), "\nThe command template Read in device driver Flow meter, G2"
                            "\nThe command template Read in device driver Flow meter, G2");
    users.assign("");
    meter()->programs().find("Crc")->describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe command template Read in device driver Flow meter, G2");
    users.assign("");
    meter()->commands().find("ReadInlet")->parameters().find("Count")->describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe initialization sequence\nThe data object Flow in device driver Flow meter, G2"
                            "\nA command element");
    users.assign("");
    meter()->errorCodes().find("Message")->usedBy().describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe command template Read in device driver Flow meter, G2"
                            "\nThe command template Read in device driver Flow meter, G2");
}

// An empty CODE line of a driver program, bare or quoted: alone it is no
// code and is not written again; before, between or after other lines it
// stays a line of the code and is saved as an empty CODE line. The saved
// file reads back to the same bytes.
TEST_F(driverFixture, EmptyCodeLinesOfAProgramAreKeptAsLinesOfItsCode)
{
    struct row {
        const char* tag;
        const char* lines;
        // The lines of the code are joined by a carriage return with none after the last, so
        // "A\r\r" is A and two empty lines. In the saved file each of them is a CODE line again.
        const char* code;
        const char* saved;
    };
    const row rows[] = {
        {"Lone", "CODE\r\n", "", ""},
        {"Quoted", "CODE \"\"\r\n", "", ""},
        {"Leading", "CODE \"\"\r\nCODE A\r\n", "\rA", "\t\tCODE\t\t\r\n\t\tCODE\t\tA\r\n"},
        {"Between", "CODE A\r\nCODE\r\nCODE B\r\n", "A\r\rB", "\t\tCODE\t\tA\r\n\t\tCODE\t\t\r\n\t\tCODE\t\tB\r\n"},
        {"Trailing", "CODE A\r\nCODE\r\nCODE\r\n", "A\r\r", "\t\tCODE\t\tA\r\n\t\tCODE\t\t\r\n\t\tCODE\t\t\r\n"},
    };
    std::string text = "G2DRIVER Pump\r\n";
    for (const row& r : rows)
        text += "PROGRAM " + std::string(r.tag) + "\r\n" + r.lines + "END\r\n";
    text += "END\r\n";
    std::string path = folder.path("in.stn");
    putFile(path, text);
    ASSERT_EQ(loadFile(path), gloadError::none) << messages.lastText();
    std::string first = saved();
    for (const row& r : rows) {
        SCOPED_TRACE(r.tag);
        const g2driverProgram* program = station::g2Drivers().find("Pump")->programs().find(r.tag);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(program->code().view(), r.code);
        std::string block = "\tPROGRAM\t\t" + std::string(r.tag) + "\r\n" + r.saved + "\tEND\r\n";
        // Each block is searched for in the whole file, so the test does not depend on the order
        // of the programs. For Lone and Quoted the END follows the PROGRAM line directly.
        EXPECT_NE(first.find(block), std::string::npos) << first;
    }
    // The old driver has to go first, since the saved file defines Pump again.
    emptyAll();
    putFile(path, first);
    ASSERT_EQ(loadFile(path), gloadError::none) << messages.lastText();
    EXPECT_EQ(saved(), first);
}

// Copies made for editing, in another driver, write what the originals
// write: every element, value, data name and default is copied and bound in
// the copy's tables.
TEST_F(driverFixture, EditableCopiesWriteWhatTheOriginalsWrite)
{
    ASSERT_EQ(loadFile(g2Fixture("meter.stn")), gloadError::none) << messages.lastText();
    g2driver* source = meter();
    g2driver* copy = station::g2Drivers().define("Copy");
    // The parameters and error codes have to be there before the template is copied, because its
    // elements are bound by name in the tables passed to copyFrom().
    copy->parameters().copyFrom(source->parameters(), false);
    // The error-code elements name only codes the copy's driver defines.
    ASSERT_EQ(feedLines(*copy, "ERROR_CODE Fault, NUMERICAL VALUE\nERROR_CODE Message, STRING VALUE"), gload::accepted);
    for (const char* tag : {"Read"}) {
        g2driverCommandTemplate* original = source->templates().find(tag);
        g2driverCommandTemplate* edited = copy->templates().define(tag);
        edited->copyFrom(*original, copy->parameters(), &copy->programs(), copy->errorCodes());
        edited->setDriver(copy);
        EXPECT_EQ(writtenBlock(*edited), writtenBlock(*original));
        // Each copied element is the copy's: it finds its parameters there
        // and names the copy to the parameters it uses.
        for (int32_t i = 0; i < edited->elements().size(); ++i)
            EXPECT_EQ(edited->elements()[i]->getTemplate(), edited) << i;
        gstr users("");
        copy->parameters().find("Address")->usedBy().describeUsers(users);
        EXPECT_EQ(users.view(), "\nThe command template Read in device driver Copy"
                                "\nThe command template Read in device driver Copy");
    }
    g2driverCommand* command = source->commands().find("ReadInlet");
    g2driverCommand* commandCopy = copy->commands().define("ReadInlet");
    commandCopy->copyFrom(*command, copy->templates(), &copy->programs(), true);
    EXPECT_EQ(writtenBlock(*commandCopy), writtenBlock(*command));
    // This holds before any data object of the copy names the command; those are copied only in
    // the loop below.
    EXPECT_FALSE(commandCopy->isUnused());
    for (const char* tag : {"Flow", "Running", "State"}) {
        g2driverDataObject* object = source->dataObjects().find(tag);
        g2driverDataObject* objectCopy = copy->dataObjects().define(tag);
        objectCopy->copyFrom(*object, {copy->commands(), copy->dataObjects(), copy->programs()}, false);
        EXPECT_EQ(writtenBlock(*objectCopy), writtenBlock(*object));
    }
}

// The Edit Device Driver dialog's apply: commands and data objects keep
// their identity, so the sequences that name them stay bound; the driver
// writes the same.
TEST_F(driverFixture, EditedTablesReplaceTheDriversOwn)
{
    ASSERT_EQ(loadFile(g2Fixture("meter.stn")), gloadError::none) << messages.lastText();
    g2driver* driver = meter();
    // Taken before anything is replaced, so that the driver can be compared with its own earlier
    // text at the end.
    std::string before = writtenBlock(*driver);
    g2driverCommand* command = driver->commands().find("ReadInlet");

    jhashTypedDatabaseTable<g2driverCommandTemplate> templates(10);
    templates.define("Read")->copyFrom(*driver->templates().find("Read"), driver->parameters(), &driver->programs(),
                                       driver->errorCodes());
    jhashTypedDatabaseTable<g2driverCommand> commands(20);
    commands.define("ReadInlet")->copyFrom(*command, templates, &driver->programs(), true);
    jhashTypedDatabaseTable<g2driverDataObject> objects(50);
    // All objects are defined before the first is copied. An object that names another one can
    // then find it in this table, whatever the order of the tags.
    for (const char* tag : {"Flow", "Running", "State"})
        objects.define(tag);
    for (const char* tag : {"Flow", "Running", "State"})
        objects.find(tag)->copyFrom(*driver->dataObjects().find(tag), {commands, objects, driver->programs()}, true);

    driver->replaceTemplates(templates);
    driver->replaceCommands(commands);
    driver->replaceDataObjects(objects);
    // The address must be the same as before, as the first-time sequence refers to the command
    // itself. The content is taken from the edited one.
    EXPECT_EQ(driver->commands().find("ReadInlet"), command);
    // The edited command was bound to the Read of the local table, which ends with this test.
    // After the replacement it has to point to the driver's own template.
    EXPECT_EQ(command->getTemplate(), driver->templates().find("Read"));
    EXPECT_EQ(driver->firstTimeSequence().isEmpty(), false);
    EXPECT_EQ(writtenBlock(*driver), before);
    gstr undefined("");
    driver->listUndefinedReferences(undefined);
    EXPECT_TRUE(undefined.isEmpty()) << undefined.view();
}

} // namespace
