/*
 * Checks SABus requests from loading to deletion: the status of each line, the exact text written
 * back, the links that registers and programs keep to the requests using them, and find and
 * replace. Some tests load a whole station and look requests up by tag; others feed lines to a
 * single request that is in no station table. A request has either a query body or a command body,
 * and the items in it bind to registers and programs by tag, so the station's objects have to be
 * loaded before the requests that name them.
 */
#include "sabus/gsabusRequest.h"
#include "registers/registerTables.h"
#include "sabus/sabusTables.h"
#include "scl/sclTables.h"

#include "registers/gregister.h"
#include "sabus/gsabusParameterKinds.h"
#include "sabus/gsabusProcessorData.h"
#include "sabus/gsabusRegisterData.h"
#include "sabus/gsabusReplaceOptions.h"
#include "sabus/gsabusRequestBody.h"
#include "scl/gsclProgram.h"
#include "store/gkeyword.h"
#include "sabusTestSupport.h"

#include <algorithm>

namespace {

class request : public sabusStation {
protected:
    // Every test starts with the shared registers and programs loaded and no request added, so
    // that a request fed on its own can name objects such as Report or SetLevel.
    void SetUp() override
    {
        sabusStation::SetUp();
        ASSERT_EQ(loadWithObjects(""), gloadError::none);
    }

    // The statuses of the lines given to a request of its own.
    static std::vector<gloadStatus> feed(gsabusRequest& r, const std::string& lines)
    {
        // The lines start after the REQUEST line, as the request exists already. Lines of nested
        // blocks pass through the same loadLine, so the END of an item, of the body and of the
        // request arrive there one after another.
        return feedLines(lines, [&](int token, gstr& value) { return r.loadLine(token, value); });
    }
    static std::string written(const gsabusRequest& r)
    {
        return writtenText([&](CObjectFile& file) { r.writeEmbedded(file, 0); });
    }
    static gsabusRequest* find(const char* tag) { return station::requests().find(tag); }
    static gregister* reg(const char* tag) { return station::registers().find(tag); }
    static gsclProgram* program(const char* tag) { return station::programs().find(tag); }
};

TEST_F(request, StationOfEveryKindRoundTripsByteForByte)
{
    // The saved text is compared with a file of its own, not with the input, which may be laid out
    // differently. Loading that expected file and saving again must give the same bytes, so the
    // written form no longer changes once written.
    ASSERT_EQ(loadFile(fixture("requests.stn")), gloadError::none) << messages.lastText();
    std::string first = savedStation();
    EXPECT_EQ(first, fileBytes(fixture("requests.expected.stn")));

    // The station is emptied so that the second load does not meet the objects of the first.
    emptyAll();
    ASSERT_EQ(loadFile(fixture("requests.expected.stn")), gloadError::none) << messages.lastText();
    EXPECT_EQ(savedStation(), first);

    // The registers and programs list the requests that name them.
    // One link per item that names it.
    EXPECT_EQ(usersOf(reg("Pump")->usedBy()),
              "\nThe SABus request Every kind, \"quoted\"\nThe SABus request Every kind, \"quoted\"");
    EXPECT_EQ(usersOf(*program("Report")),
              "\nThe SABus request Every kind, \"quoted\"\nThe SABus request AllParameters");
    EXPECT_EQ(usersOf(*program("SetLevel")), "\nThe SABus request C1");
}

TEST_F(request, WrittenAsTheLinesOfTheExample)
{
    // The layout of the input is not kept: single spaces become tabs, and the parameters x,y are
    // written as x, y.
    ASSERT_EQ(loadWithObjects("REQUEST Q1\n\tTITLE Levels\n\tOPCODE L\n\tPARAMETERS x,y\n\tTYPE QUERY\n"
                       "\t\tDATA FIXED STRING\n\t\t\tSTRING OK\n\t\tEND\n\tEND\nEND\n"
                       "REQUEST C1\n\tOPCODE S\n\tTYPE COMMAND\n\t\tPROGRAM SetLevel\n"
                       "\t\tPARAMETER NUMBER\n\t\t\tVARIABLE LEVEL\n\t\t\tFORMAT 10, UNSIGNED, NO\n\t\tEND\n"
                       "\tEND\nEND\n"),
              gloadError::none);
    EXPECT_EQ(written(*find("Q1")), "REQUEST Q1\n"
                                    "\tTITLE\t\tLevels\n"
                                    "\tOPCODE\t\tL\n"
                                    "\tPARAMETERS\tx, y\n"
                                    "\tTYPE\t\tQUERY\n"
                                    "\t\tDATA\t\tFIXED STRING\n"
                                    "\t\t\tSTRING\t\tOK\n"
                                    "\t\tEND\n"
                                    "\tEND\n"
                                    "END\n");
    // The older one-line PROGRAM form is written as the block.
    EXPECT_EQ(written(*find("C1")), "REQUEST C1\n"
                                    "\tOPCODE\t\tS\n"
                                    "\tTYPE\t\tCOMMAND\n"
                                    "\t\tPROGRAM\n"
                                    "\t\t\tPROGRAM\t\tSetLevel\n"
                                    "\t\tEND\n"
                                    "\t\tPARAMETER\tNUMBER\n"
                                    "\t\t\tVARIABLE\tLEVEL\n"
                                    "\t\t\tFORMAT\t\t10, UNSIGNED, NO\n"
                                    "\t\tEND\n"
                                    "\tEND\n"
                                    "END\n");
    EXPECT_EQ(find("C1")->getKind(), 2);
    // The tag in the PROGRAM line is resolved to the program object of the station, not just kept
    // as text.
    EXPECT_EQ(find("C1")->getCommand()->call().getProgram(), program("SetLevel"));
}

TEST_F(request, OpcodeLines)
{
    // An opcode is one printable character. Capital U and A are refused although u and a are
    // taken, while other capitals such as L, S and Z load in the tests around this one. After a
    // refusal the opcode stays 0.
    struct {
        const char* value;
        gloadStatus status;
        char opcode;
    } cases[] = {
        {"u", gload::accepted, 'u'},     {"a", gload::accepted, 'a'},       {"U", gload::invalidValue, 0},
        {"A", gload::invalidValue, 0},   {"ab", gload::invalidValue, 0},    {"", gload::invalidValue, 0},
        {"\" \"", gload::accepted, ' '}, {"\",\"", gload::accepted, ','},   {"\"\\x01\"", gload::invalidValue, 0},
        {"\"\\xE9\"", gload::invalidValue, 0}, {"x, y", gload::invalidValue, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        gsabusRequest r;
        gstr value(c.value);
        EXPECT_EQ(r.loadLine(kw::OPCODE, value), c.status);
        EXPECT_EQ(r.getOpcode(), c.opcode);
    }
    gsabusRequest twice;
    // A second OPCODE line is refused even though its value is valid.
    EXPECT_EQ(feed(twice, "OPCODE x\nOPCODE y\n"), (std::vector<gloadStatus>{gload::accepted, gload::alreadyLoaded}));

    // Opcodes the bare form cannot carry are written quoted and read back.
    for (char c : {' ', ',', '"', '\\'}) {
        gsabusRequest r;
        r.setOpcode(c);
        std::string lines = written(r);
        // OPCODE has six letters and is written with two tabs after it, so the value starts 8
        // characters on; it is then cut at the end of its line.
        std::string value = lines.substr(lines.find("OPCODE") + 8);
        value = value.substr(0, value.find('\n'));
        gsabusRequest back;
        gstr v(value.c_str());
        EXPECT_EQ(back.loadLine(kw::OPCODE, v), gload::accepted) << value;
        EXPECT_EQ(back.getOpcode(), c);
    }
}

TEST_F(request, IncompleteRequestsAndBodiesFailAtTheirEnd)
{
    // The digits are load statuses, one per line: 0 taken, 2 a line that has no place there, 3 a
    // refused value, 4 a field given twice, 5 an END with something required absent. Only the END
    // of a complete request gives 1; the END of a complete inner block gives 0. So the second case
    // takes three ENDs: the item's and the query's are fine, and the last gives 5 because no
    // opcode was given.
    struct {
        const char* lines;
        std::vector<gloadStatus> statuses;
    } cases[] = {
        {"OPCODE x\nEND\n", {0, 5}},
        {"TYPE QUERY\nDATA FIXED STRING\nSTRING s\nEND\nEND\nEND\n", {0, 0, 0, 0, 0, 5}},
        {"OPCODE x\nTYPE QUERY\nEND\n", {0, 0, 5}},
        {"OPCODE x\nTYPE COMMAND\nPARAMETER BIT FIELD\nVARIABLE 1, b%\nEND\nEND\n", {0, 0, 0, 0, 0, 5}},
        {"OPCODE x\nTYPE COMMAND\nPROGRAM\nARGUMENT n, 1\nEND\n", {0, 0, 0, 0, 5}},
        {"OPCODE x\nTYPE COMMAND\nPROGRAM Report\nPROGRAM SetLevel\nEND\nEND\n", {0, 0, 0, 4, 0, 1}},
        {"OPCODE x\nTYPE QUERY, COMMAND\n", {0, 3}},
        {"OPCODE x\nTYPE PROGRAM\n", {0, 3}},
        {"OPCODE x\nTYPE QUERY\nDATA STRINGS\n", {0, 0, 3}},
        {"OPCODE x\nTYPE COMMAND\nPARAMETER PROCESSOR\n", {0, 0, 3}},
        {"OPCODE x\nTYPE COMMAND\nPROGRAM \"a\", b\n", {0, 0, 3}},
        {"OPCODE x\nTITLE t\nDATA FIXED STRING\n", {0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        gsabusRequest r;
        EXPECT_EQ(feed(r, c.lines), c.statuses);
    }
}

// A register state's string holds printable characters only: one with a
// control character fails the load, naming its line.
TEST_F(request, AStateStringThatIsNotPrintableFailsTheLoadOnItsLine)
{
    const std::string head = "REQUEST Q\n\tOPCODE q\n\tTYPE QUERY\n\t\tDATA REGISTER STATUS\n\t\t\tREGISTER Pump\n";
    // The shared objects come first in the loaded text, then the five lines of head, so the first
    // of the two case lines is the count of line breaks in the objects plus 6.
    const int firstLine = static_cast<int>(std::count(sabusObjects.begin(), sabusObjects.end(), '\n')) + 6;
    const struct {
        const char* lines;
        int refused; // the line of the two that is refused
    } cases[] = {{"\t\t\tOFF_STRING \"\\x07\"\n\t\t\tON_STRING 1\n", 0},
                 {"\t\t\tOFF_STRING 0\n\t\t\tON_STRING \"o\\x01n\"\n", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // Messages of the previous case are dropped, so the text looked at below belongs to this
        // load.
        messages.messages.clear();
        EXPECT_EQ(loadWithObjects(head + c.lines + "\t\tEND\n\tEND\nEND\n"), gloadError::invalidFieldValue);
        EXPECT_NE(messages.lastText().find("Invalid field value on line " + std::to_string(firstLine + c.refused) + " "),
                  std::string::npos)
            << messages.lastText();
        // A request whose load fails must not stay in the station's table.
        EXPECT_EQ(find("Q"), nullptr);
    }
}

TEST_F(request, FixedParameters)
{
    // An empty item between commas counts as a parameter: a, , b gives three, the middle one
    // empty. All parameters stand on one line, so a second PARAMETERS line is refused.
    gsabusRequest r;
    EXPECT_EQ(feed(r, "PARAMETERS a, , b\nPARAMETERS c\n"),
              (std::vector<gloadStatus>{gload::accepted, gload::alreadyLoaded}));
    ASSERT_EQ(r.parameterCount(), 3);
    EXPECT_EQ(text(r.getParameter(1)), "");
    EXPECT_EQ(text(r.getParameter(2)), "b");

    // A line is taken whole or not at all: the good a before the string with a tab is not kept. A
    // refused line does not count as given, so the second one, with its open quote, is refused for
    // its value and not as a repeat.
    gsabusRequest bad;
    EXPECT_EQ(feed(bad, "PARAMETERS a, \"b\\tc\"\nPARAMETERS \"open\n"),
              (std::vector<gloadStatus>{gload::invalidValue, gload::invalidValue}));
    EXPECT_EQ(bad.parameterCount(), 0);

    gsabusRequest withComma;
    // Neither value could be written bare: the first would be read back as two parameters, and the
    // second starts with a space.
    withComma.addParameter("1, 2");
    withComma.addParameter(" x");
    std::string lines = written(withComma);
    EXPECT_NE(lines.find("\tPARAMETERS\t\"1, 2\", \" x\"\n"), std::string::npos) << lines;
    gsabusRequest back;
    // The text is cut to start at PARAMETERS, since feed expects no REQUEST line.
    feed(back, lines.substr(lines.find("\tPARAMETERS")));
    ASSERT_EQ(back.parameterCount(), 2);
    EXPECT_EQ(text(back.getParameter(0)), "1, 2");
    EXPECT_EQ(text(back.getParameter(1)), " x");
}

TEST_F(request, RequestsMayShareAnOpcode)
{
    ASSERT_EQ(loadWithObjects("REQUEST A1\n\tOPCODE Z\n\tTYPE QUERY\n\t\tDATA FIXED STRING\n\t\t\tSTRING a\n\t\tEND\n"
                       "\tEND\nEND\n"
                       "REQUEST A2\n\tOPCODE Z\n\tTYPE COMMAND\n\t\tPROGRAM Report\n\tEND\nEND\n"),
              gloadError::none)
        << messages.lastText();
    EXPECT_EQ(find("A1")->getOpcode(), find("A2")->getOpcode());
    // Sharing an opcode gives no message at all, not just no load error.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(request, DuplicateHasTheSameBodyAndIsListedAsAUser)
{
    ASSERT_EQ(loadFile(fixture("requests.stn")), gloadError::none);
    gsabusRequest* source = find("AllParameters");
    // The test owns the clone. It has the tag of its source and counts as defined, and it links
    // itself to what it uses, so each object it names lists one more user.
    std::unique_ptr<gsabusRequest> copy(source->clone());
    EXPECT_EQ(copy->getTag(), source->getTag());
    EXPECT_TRUE(copy->isDefined());
    EXPECT_EQ(written(*copy), written(*source));
    // The parameters are copied too: a clone that shared them would write the same text but point
    // to the same objects.
    EXPECT_NE(copy->getCommand()->getParameter(0), source->getCommand()->getParameter(0));
    EXPECT_EQ(usersOf(*program("Report")), "\nThe SABus request Every kind, \"quoted\""
                                           "\nThe SABus request AllParameters"
                                           "\nThe SABus request AllParameters");

    std::unique_ptr<gsabusRequest> query(find("Everything")->clone());
    EXPECT_EQ(written(*query), written(*find("Everything")));
    // The source names Label twice and so does its clone, which gives four entries, all with the
    // same title.
    EXPECT_EQ(usersOf(reg("Label")->usedBy()),
              "\nThe SABus request Every kind, \"quoted\"\nThe SABus request Every kind, \"quoted\""
              "\nThe SABus request Every kind, \"quoted\"\nThe SABus request Every kind, \"quoted\"");
    // Destroying the clones takes away their own links and no others: the four entries for Label
    // go back to two.
    query.reset();
    copy.reset();
    EXPECT_EQ(usersOf(reg("Label")->usedBy()),
              "\nThe SABus request Every kind, \"quoted\"\nThe SABus request Every kind, \"quoted\"");

    // A deleted request leaves the lists of what it used.
    gsabusRequest* everything = find("Everything");
    // The request is taken out of the table before it is deleted, so that the table does not keep
    // a pointer to a deleted object.
    station::requests().remove(everything);
    delete everything;
    EXPECT_EQ(usersOf(reg("Label")->usedBy()), "");
    EXPECT_EQ(usersOf(*program("Report")), "\nThe SABus request AllParameters");
}

TEST_F(request, BodiesAreMadeByTheirFirstUse)
{
    gsabusRequest fresh;
    // The kind has to be read before either body is asked for, because asking makes the body:
    // getQuery turns kind 0 into 1, and from then on getCommand gives null. A caller that only
    // wants to look at a request should check getKind first.
    EXPECT_EQ(fresh.getKind(), 0);
    EXPECT_NE(fresh.getQuery(), nullptr);
    EXPECT_EQ(fresh.getKind(), 1);
    EXPECT_EQ(fresh.getCommand(), nullptr);

    gsabusRequest command;
    EXPECT_NE(command.getCommand(), nullptr);
    EXPECT_EQ(command.getQuery(), nullptr);
    EXPECT_EQ(command.getKind(), 2);
}

class findAndReplace : public request {
protected:
    void SetUp() override
    {
        request::SetUp();
        // Level2 is digital while Level is analog, so a replacement of the one by the other can be
        // refused by class. The text Level also stands in titles, parameters, arguments and the
        // tag SetLevel, which lets each test show that only the places it switched on are changed.
        ASSERT_EQ(loadWithObjects("DIGITAL_REG Level2\nEND\nANALOG_REG Level3\nEND\n"
                           "PROGRAM SetLevel2\nEND\n"
                           "REQUEST C\n\tTITLE\t\tSet Level\n\tOPCODE c\n\tPARAMETERS Level, Level Level\n"
                           "\tTYPE COMMAND\n\t\tPROGRAM\n\t\t\tPROGRAM SetLevel\n"
                           "\t\t\tARGUMENT Name$, \"Level\"\n\t\tEND\n\tEND\nEND\n"
                           "REQUEST Q\n\tOPCODE q\n\tTYPE QUERY\n"
                           "\t\tDATA ANALOG NUMBER\n\t\t\tREGISTER Level\n\t\t\tFORMAT SIGNED, 0\n\t\tEND\n"
                           "\t\tDATA REGISTER STATUS\n\t\t\tREGISTER Level\n\t\t\tOFF_STRING 0\n"
                           "\t\t\tON_STRING 1\n\t\tEND\n"
                           "\t\tDATA BIT FIELD\n\t\t\tREGISTER 0, Level\n\t\t\tREGISTER 1, Mode\n\t\tEND\n"
                           "\t\tDATA PROCESSOR\n\t\t\tPROGRAM SetLevel\n\t\t\tARGUMENT Tag$, Level\n\t\tEND\n"
                           "\tEND\nEND\n"),
                  gloadError::none)
            << messages.lastText();
        // Only the texts are set here; each test switches on the places to be searched.
        options.find.assign("Level");
        options.replace.assign("Level2");
        options.matchCase = true;
    }

    gsabusReplaceOptions options;
    // Lines are added to the log from call to call, each starting with a line break, so a test
    // that makes a second call with new expectations clears it or expects the old lines too.
    gstr log{""};
};

TEST_F(findAndReplace, CommandProgramsRebindWhenTheNewTagExists)
{
    gsabusRequest* c = find("C");
    options.commandPrograms = true;
    // The search text matches inside a tag: SetLevel becomes SetLevel2, which exists, so the call
    // is bound to it. The title and the parameters also hold Level but stay as they are, since
    // their options are off.
    EXPECT_EQ(c->findAndReplace(options, log), 1);
    EXPECT_EQ(c->getCommand()->call().getProgram(), program("SetLevel2"));
    // The old program loses only the link of C; the processor item of Q still uses it.
    EXPECT_EQ(usersOf(*program("SetLevel")), "\nThe SABus request Q");
    EXPECT_EQ(usersOf(*program("SetLevel2")), "\nThe SABus request Set Level");
    EXPECT_EQ(text(log), "");

    options.find.assign("SetLevel2");
    options.replace.assign("Missing");
    // No program has the tag Missing, so the binding stays, nothing is counted and the log says
    // what was retained.
    EXPECT_EQ(c->findAndReplace(options, log), 0);
    EXPECT_EQ(text(log), "\nThe program with tag Missing specified by Set Level does not exist: retained program "
                         "SetLevel2");
    EXPECT_EQ(c->getCommand()->call().getProgram(), program("SetLevel2"));
}

TEST_F(findAndReplace, NamesFixedParametersAndArguments)
{
    gsabusRequest* c = find("C");
    options.names = true;
    options.fixedParameters = true;
    options.commandProgramArguments = true;
    // Occurrences are counted, not fields: one in the title, one in the first parameter, two in
    // the second and one in the argument make 5.
    EXPECT_EQ(c->findAndReplace(options, log), 5);
    EXPECT_EQ(text(c->getTitle(false)), "Set Level2");
    EXPECT_EQ(text(c->getParameter(0)), "Level2");
    EXPECT_EQ(text(c->getParameter(1)), "Level2 Level2");
    EXPECT_EQ(text(c->getCommand()->call().getArgument(0)->string()), "Level2");
    // The program's tag holds Level as well, but command programs are not switched on here.
    EXPECT_EQ(c->getCommand()->call().getProgram(), program("SetLevel"));
}

TEST_F(findAndReplace, QueryRegistersKeepTheirClassAndProgramsRebind)
{
    gsabusRequest* q = find("Q");
    // The expected count of 4 is made of the status register, the register of bit 0, the
    // processor's program and its argument; the refused analog register adds nothing.
    options.registersInQueries = true;
    options.programsInQueries = true;
    options.programArgumentsInQueries = true;
    // Level2 is digital: the analog item keeps Level; status and bit field
    // take any class; the processor finds SetLevel2 and changes its argument.
    EXPECT_EQ(q->findAndReplace(options, log), 4);
    gsabusQuery* query = q->getQuery();
    EXPECT_EQ(static_cast<gsabusRegisterData*>(query->getItem(0))->getRegister(), reg("Level"));
    EXPECT_EQ(static_cast<gsabusRegisterData*>(query->getItem(1))->getRegister(), reg("Level2"));
    // The log names the wanted register by its tag, and the retained one by its title, Tank level,
    // where it has one.
    EXPECT_EQ(text(log), "\nThe register Level2 specified by Q is not an analog register: retained register "
                         "Tank level");
    auto* processor = static_cast<gsabusProcessorData*>(query->getItem(3));
    EXPECT_EQ(processor->call().getProgram(), program("SetLevel2"));
    EXPECT_EQ(text(processor->call().getArgument(0)->string()), "Level2");
    // Of the three links Level had from Q, the analog one is left; the other two moved to Level2.
    // The processor's argument holds the tag only as text and makes no link.
    EXPECT_EQ(usersOf(reg("Level")->usedBy()), "\nThe SABus request Q");
    EXPECT_EQ(usersOf(reg("Level2")->usedBy()), "\nThe SABus request Q\nThe SABus request Q");

    // No register of the new tag: one line per binding kept.
    log.assign("");
    // Mode is bound once in Q, as bit 1 of the bit field, so a single line is expected and the
    // count is 0.
    options.find.assign("Mode");
    options.replace.assign("Nothing");
    EXPECT_EQ(q->findAndReplace(options, log), 0);
    EXPECT_EQ(text(log), "\nThe register with tag Nothing specified by Q does not exist: retained register Mode");
}

} // namespace
