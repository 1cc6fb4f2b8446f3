/*
 * Tests a program as text: lines are parsed one at a time by loadLine, kept in the object, written
 * again by writeFields and compared with what went in. SCHEDULE, DECODER and ENCODER lines open
 * nested blocks, and until the matching END is accepted the lines go to the nested object, so the
 * order of lines decides their answers. Driver programs take the same path with a different set of
 * keywords. The last test loads and saves a whole station file through the shared database and
 * compares the bytes.
 */
#include "scl/gsclDriverProgram.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"

#include "foundation/jhashObject.h"
#include "store/CObjectFile.h"
#include "store/gkeyword.h"
#include "store/stationFile.h"
#include "support/model/recordingMessages.h"
#include "support/model/stationLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

gloadStatus line(gstorable& object, int token, const char* value)
{
    gstr v(value);
    return object.loadLine(token, v);
}

// The lines as the station-file reader hands them over; the answers.
std::vector<gloadStatus> feed(gstorable& object, const std::string& text)
{
    // The answers come back in line order, one for each line, so a test can set its expected list
    // beside the text.
    return feedLines(text, [&](int token, gstr& value) { return object.loadLine(token, value); });
}

// Writes the fields one level deep, which puts one tab before each of them. Lines end in \n here,
// where a saved station file has \r\n, so the result can be fed straight back in.
std::string fields(const gstorable& object)
{
    return writtenText([&](CObjectFile& file) { object.writeFields(file, 1); });
}

// Binary mode keeps the \r\n line ends as they are. A file that cannot be opened reads as an empty
// string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(sclProgram, FieldLines)
{
    // LIMIT takes 1 to 2147483647, the positive 32-bit signed numbers. INTERVAL is given in
    // seconds and kept in milliseconds: 4294967.294 becomes 4294967294 and is taken, one more
    // millisecond is refused, and 0.0001 is accepted although it is less than one millisecond. An
    // unquoted comma splits a value in two, which refuses the CODE line with A, B. INTERNAL
    // belongs to driver programs and MINUTES to a SCHEDULE block, so the program knows neither.
    struct {
        int token;
        const char* value;
        gloadStatus status;
    } const cases[] = {
        {kw::CODE, "PRINT 1", gload::accepted},
        {kw::CODE, "\"a\\tb\"", gload::accepted},
        {kw::CODE, "\"unclosed", gload::invalidValue},
        {kw::CODE, "\"bad \\x4 escape\"", gload::invalidValue},
        {kw::CODE, "PRINT A, B", gload::invalidValue},
        {kw::LIMIT, "1", gload::accepted},
        {kw::LIMIT, "2147483647", gload::accepted},
        {kw::LIMIT, "0", gload::invalidValue},
        {kw::LIMIT, "-5", gload::invalidValue},
        {kw::LIMIT, "5x", gload::invalidValue},
        {kw::LIMIT, "5, 6", gload::invalidValue},
        {kw::LIMIT, "2147483648", gload::invalidValue},
        {kw::INTERVAL, "0.0001", gload::accepted},
        {kw::INTERVAL, "4294967.294", gload::accepted},
        {kw::INTERVAL, "0", gload::invalidValue},
        {kw::INTERVAL, "-1", gload::invalidValue},
        {kw::INTERVAL, "4294967.295", gload::invalidValue},
        {kw::INTERVAL, "1, 2", gload::invalidValue},
        {kw::INTERVAL, "nan", gload::invalidValue},
        {kw::EXEC_AT_STARTUP, "YES", gload::accepted},
        {kw::EXEC_AT_STARTUP, "no", gload::accepted},
        {kw::EXEC_AT_STARTUP, "TRUE", gload::invalidValue},
        {kw::EXEC_AT_STARTUP, "YES, NO", gload::invalidValue},
        {kw::SHOW_ALWAYS, "NO", gload::accepted},
        {kw::SHOW_ALWAYS, "1", gload::invalidValue},
        {kw::SCHEDULE, "", gload::accepted},
        {kw::SCHEDULE, "now", gload::invalidValue},
        {kw::INTERNAL, "YES", gload::unknownKeyword},
        {kw::MINUTES, "5", gload::unknownKeyword},
    };
    for (const auto& c : cases) {
        // A new program for each case, because a repeated LIMIT would be refused as already
        // loaded, and an accepted SCHEDULE would take the lines after it.
        gsclProgram program;
        EXPECT_EQ(line(program, c.token, c.value), c.status) << gkeyword::byToken(c.token).getText().view() << " "
                                                            << c.value;
    }
}

TEST(sclProgram, SecondLinesAreRefused)
{
    gsclProgram program;
    std::vector<gloadStatus> answers = feed(program, "LIMIT 10\n"
                                                     "LIMIT 10\n"
                                                     "INTERVAL 1\n"
                                                     "INTERVAL 1\n"
                                                     "EXEC_AT_STARTUP NO\n"
                                                     "EXEC_AT_STARTUP NO\n"
                                                     "SHOW_ALWAYS YES\n"
                                                     "SHOW_ALWAYS YES\n"
                                                     "CODE a\n"
                                                     "CODE b\n");
    // 0 is accepted and 4 is the refusal of a repeated field, which comes even when the value is
    // the same. CODE is the exception: each of its lines adds to the text.
    std::vector<gloadStatus> expected = {0, 4, 0, 4, 0, 4, 0, 4, 0, 0};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(program.limit(), 10);
    // INTERVAL 1 is one second, kept as 1000 milliseconds.
    EXPECT_EQ(program.getInterval().get(), 1000u);
    // Lines of code are joined by a single \r, with none after the last.
    EXPECT_EQ(program.code().view(), "a\rb");
}

// Each text is written as CODE lines and read back unchanged, empty lines
// at either end included.
TEST(sclProgram, CodeLinesRoundTrip)
{
    // A text with n separators gives n + 1 CODE lines, so "\r\r" is written as three empty ones. A
    // comma, a leading tab or a blank at either end puts the line in quotes, since it would
    // otherwise be split or trimmed when read; quotes inside such a line are then escaped.
    struct {
        const char* code;
        const char* lines;
    } const cases[] = {
        {"A\rB", "\tCODE\t\tA\n\tCODE\t\tB\n"},
        {"A\r", "\tCODE\t\tA\n\tCODE\t\t\n"},
        {"\rA", "\tCODE\t\t\n\tCODE\t\tA\n"},
        {"\r\r", "\tCODE\t\t\n\tCODE\t\t\n\tCODE\t\t\n"},
        {"X = \"a, b\"\r\tY", "\tCODE\t\t\"X = \\\"a, b\\\"\"\n\tCODE\t\t\"\\tY\"\n"},
        {" lead\rtrail ", "\tCODE\t\t\" lead\"\n\tCODE\t\t\"trail \"\n"},
        {"", ""},
    };
    for (const auto& c : cases) {
        gsclProgram program;
        program.setCode(c.code);
        std::string written = fields(program);
        EXPECT_EQ(written, c.lines) << c.code;
        gsclProgram read;
        // writeFields does not write the program's closing END, so it is added here to finish the
        // load.
        feed(read, written + "END\n");
        EXPECT_EQ(read.code().view(), std::string_view(c.code)) << c.code;
    }
    // A single empty line is no code at all.
    gsclProgram empty;
    feed(empty, "CODE\nEND\n");
    EXPECT_TRUE(empty.code().isEmpty());
    EXPECT_EQ(fields(empty), "");
}

TEST(sclProgram, LongLinesOfCode)
{
    // With the PRINT and both quotes the line is 20008 characters long. It must pass through
    // writing and reading without being cut or split.
    std::string longLine(20000, 'x');
    longLine.insert(0, "PRINT \"");
    longLine += '"';
    gsclProgram program;
    program.setCode(gstrSlice(longLine.c_str()));
    gsclProgram read;
    feed(read, fields(program) + "END\n");
    EXPECT_EQ(read.code().view(), longLine);
}

TEST(sclProgram, FieldsInOrder)
{
    gsclProgram program;
    program.setTitle("Pump");
    program.setCode("10 PRINT 1");
    program.setLimit(200);
    program.setShowAlways(1);
    program.setExecAtStartup(1);
    program.setInterval(gmilliseconds(100));
    // The rule is handed over to the program by addExecutionTime, so the test does not delete it.
    auto* rule = new gexecutionTime;
    garrayVariable<int32_t> minutes;
    minutes.append(5);
    rule->setMinutes(minutes);
    program.addExecutionTime(rule);
    // The decoder is added last but is expected right after LIMIT: the writer follows its own
    // fixed order, not the order in which fields were set.
    ASSERT_EQ(line(program, kw::DECODER, "3, STRING"), gload::accepted);
    ASSERT_EQ(line(program, kw::PATTERN, "x"), gload::accepted);
    ASSERT_EQ(line(program, kw::END, ""), gload::accepted);
    // Nested blocks are indented one tab further and bring their own END. The interval of 100
    // milliseconds is written in seconds, as 0.1.
    EXPECT_EQ(fields(program), "\tTITLE\t\tPump\n"
                               "\tCODE\t\t10 PRINT 1\n"
                               "\tLIMIT\t\t200\n"
                               "\tDECODER\t\t3, STRING\n"
                               "\t\tPATTERN\t\tx\n"
                               "\tEND\n"
                               "\tSHOW_ALWAYS\tYES\n"
                               "\tEXEC_AT_STARTUP\tYES\n"
                               "\tINTERVAL\t0.1\n"
                               "\tSCHEDULE\n"
                               "\t\tMINUTES\t\t5\n"
                               "\tEND\n");
    // Flags that are off, unset or never read write nothing.
    gsclProgram plain;
    plain.setShowAlways(0);
    EXPECT_EQ(fields(plain), "");
    // -1 means that neither a setter nor a load has touched the flag, which differs from the 0 set
    // on the other one. Both write nothing.
    EXPECT_EQ(plain.getExecAtStartup(), -1);
}

TEST(sclProgram, FlagsUnsetAtTheEndBecomeNo)
{
    gsclProgram program;
    // The program's END turns a flag that is still -1 into 0 and leaves alone one that a line has
    // set, so SHOW_ALWAYS stays at 1.
    EXPECT_EQ(feed(program, "SHOW_ALWAYS YES\nEND\n"), (std::vector<gloadStatus>{0, gload::finished}));
    EXPECT_EQ(program.getShowAlways(), 1);
    EXPECT_EQ(program.getExecAtStartup(), 0);
}

TEST(sclProgram, CodersAreWrittenInUnsignedOrder)
{
    gsclProgram program;
    // As a signed number 3000000000 would be -1294967296 and come first; in text order 10 would
    // stand before 2. Each decoder has a PATTERN because a STRING decoder cannot end without one.
    feed(program, "DECODER 10, STRING\nPATTERN a\nEND\n"
                  "DECODER 3000000000, STRING\nPATTERN b\nEND\n"
                  "DECODER 2, STRING\nPATTERN c\nEND\n");
    std::string written = fields(program);
    size_t two = written.find("DECODER\t\t2,");
    size_t ten = written.find("DECODER\t\t10,");
    size_t big = written.find("DECODER\t\t3000000000,");
    ASSERT_NE(big, std::string::npos);
    // A decoder missing from the text also fails here: its position is npos, the largest size_t,
    // which cannot be below the next one.
    EXPECT_LT(two, ten);
    EXPECT_LT(ten, big);
}

// Walks the rules in list order and takes the first minute of each as its mark, so the tests give
// every rule a different minute.
std::vector<int32_t> firstMinutes(const gsclProgram& program)
{
    std::vector<int32_t> minutes;
    for (const gexecutionTime* rule = program.firstExecutionTime(); rule; rule = rule->next())
        minutes.push_back(rule->getMinute(0));
    return minutes;
}

// Rules read from a file keep the file's order, so saving an unchanged
// station gives the same file; a rule made in the editor goes first.
TEST(sclProgram, ScheduleOrder)
{
    gsclProgram program;
    std::string blocks = "\tSCHEDULE\n\t\tMINUTES\t\t1\n\tEND\n"
                         "\tSCHEDULE\n\t\tMINUTES\t\t2\n\tEND\n"
                         "\tSCHEDULE\n\t\tMINUTES\t\t3\n\tEND\n";
    // Each SCHEDULE block read goes behind the rules already there. Putting it in front would turn
    // the order into 3, 2, 1 and change the file on the next save.
    feed(program, blocks + "END\n");
    EXPECT_EQ(firstMinutes(program), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(fields(program), blocks);

    auto* rule = new gexecutionTime;
    garrayVariable<int32_t> minutes;
    minutes.append(0);
    rule->setMinutes(minutes);
    // addExecutionTime puts the rule at the head of the list, so minute 0 comes before the three
    // that were read.
    program.addExecutionTime(rule);
    EXPECT_EQ(firstMinutes(program), (std::vector<int32_t>{0, 1, 2, 3}));

    // The copy has to build its own list in the same order. Clearing the source afterwards must
    // leave all four rules in the copy.
    gsclProgram copy(program);
    EXPECT_EQ(firstMinutes(copy), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_NE(copy.firstExecutionTime(), program.firstExecutionTime());
    program.clearSchedule();
    EXPECT_EQ(program.firstExecutionTime(), nullptr);
    EXPECT_EQ(firstMinutes(copy).size(), 4u);
}

TEST(sclProgram, ScheduleBlocksEndWithTheirRule)
{
    gsclProgram program;
    // The open rule gets the lines after SCHEDULE. It takes HOURS, does not know TITLE, and
    // answers the first END with incomplete because it has no minutes yet. That END leaves the
    // block open, so MINUTES 5 still reaches the rule and the second END closes it. The next TITLE
    // goes to the program, and the last END finishes it.
    std::vector<gloadStatus> answers = feed(program, "SCHEDULE\n"
                                                     "HOURS 9\n"
                                                     "TITLE x\n"
                                                     "END\n"
                                                     "MINUTES 5\n"
                                                     "END\n"
                                                     "TITLE Pump\n"
                                                     "END\n");
    std::vector<gloadStatus> expected = {0, 0, gload::unknownKeyword, gload::incomplete, 0, 0, 0, gload::finished};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(program.getTitle(false).view(), "Pump");
}

TEST(sclProgram, CopiesAreIndependent)
{
    gsclProgram program;
    feed(program, "TITLE Source\nCODE a\nLIMIT 7\nINTERVAL 60\nEXEC_AT_STARTUP YES\n"
                  "ENCODER 4, STRING\nEND\nSCHEDULE\nMINUTES 3\nEND\nEND\n");
    std::string written = fields(program);
    // Made on the heap so that it can be deleted while the object assigned from it lives on.
    auto* copy = new gsclProgram(program);
    EXPECT_EQ(fields(*copy), written);
    // Changes the source in two places, its text and its encoder table. Either one would show in
    // the copy's written fields if the two objects shared it.
    program.setCode("changed");
    program.encoders().deleteAll();
    EXPECT_EQ(fields(*copy), written);

    gsclProgram assigned;
    assigned = *copy;
    // Deleted before the fields are compared, so an assignment that had kept pointers into the
    // copy would read freed memory.
    delete copy;
    EXPECT_EQ(fields(assigned), written);
}

// A program of a device driver: its table entry supplies the tag.
class driverProgram : public gsclDriverProgram, public jhashDatabaseObject {
public:
    explicit driverProgram(const char* tag) { setName(tag); }
    // Returns the stored name itself by reference, not a copy. The address check on getOwnerTitle
    // in the test below relies on this.
    const gstr& programTag() const override { return getName(); }
};

TEST(sclProgram, DriverProgramLines)
{
    driverProgram program("Poll, fast");
    // TITLE and SHOW_ALWAYS belong to station programs and are unknown here, while INTERNAL is
    // taken once. The refused lines do not stop the load, and the encoder block works as in a
    // station program.
    EXPECT_EQ(feed(program, "CODE SENDCMD \"Read\"\n"
                            "LIMIT 50\n"
                            "INTERNAL YES\n"
                            "INTERNAL NO\n"
                            "TITLE x\n"
                            "SHOW_ALWAYS YES\n"
                            "ENCODER 1, BISTATE\n"
                            "ON_STRING 1\n"
                            "END\n"
                            "END\n"),
              (std::vector<gloadStatus>{0, 0, 0, gload::alreadyLoaded, gload::unknownKeyword, gload::unknownKeyword, 0,
                                        0, 0, gload::finished}));
    EXPECT_EQ(program.getInternal(), 1);
    // writeEmbedded wraps the fields in a PROGRAM line with the tag and an END, and indents them
    // one level further. The tag is quoted for its comma; the code line has quotes but no comma
    // and is written as it stands.
    std::string written = writtenText([&](CObjectFile& file) { program.writeEmbedded(file, 1); });
    EXPECT_EQ(written, "\tPROGRAM\t\t\"Poll, fast\"\n"
                       "\t\tCODE\t\tSENDCMD \"Read\"\n"
                       "\t\tLIMIT\t\t50\n"
                       "\t\tENCODER\t\t1, BISTATE\n"
                       "\t\t\tON_STRING\t1\n"
                       "\t\tEND\n"
                       "\t\tINTERNAL\tYES\n"
                       "\tEND\n");
    EXPECT_EQ(&program.getOwnerTitle(), &program.getName());

    // Before END the INTERNAL flag is unset and writes nothing; END then turns it into 0, as it
    // does for the flags of a station program.
    driverProgram unset("Idle");
    EXPECT_EQ(fields(unset), "");
    feed(unset, "END\n");
    EXPECT_EQ(unset.getInternal(), 0);
}

// A station with programs (code with quotes, escapes, tabs, a long line and
// empty lines, schedules, coders) saves as it was read.
TEST(sclProgram, StationFileRoundTrip)
{
    std::string fixture = std::string(KORVEL_TEST_DATA_DIR) + "/scl/fixtures/programs.stn";
    std::string pattern = (std::filesystem::temp_directory_path() / "korvelSclXXXXXX").string();
    // mkdtemp fills in the X characters inside the string, so from here on pattern holds the name
    // of the real directory.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    std::string out = pattern + "/out.stn";
    recordingMessages messages;
    EXPECT_EQ(loadObjectFile(gstrSlice(fixture.c_str()), false, false), gloadError::none);
    EXPECT_TRUE(messages.messages.empty()) << messages.lastText();
    gsclProgram* pump = station::programs().find("Pump_Control");
    ASSERT_NE(pump, nullptr);
    // The leading \r shows that the first CODE line of this program is empty and was kept.
    EXPECT_EQ(pump->code().view().substr(0, 12), "\r10 REM Star");
    EXPECT_EQ(pump->getInterval().get(), 2007u);
    EXPECT_EQ(saveObjectFile(gstrSlice(out.c_str()), false), gsaveError::none);
    // The saved file is already on disk, so the database can be emptied before the byte
    // comparison, and later tests start without these objects.
    clearObjectDatabase(false);
    EXPECT_EQ(fileBytes(out), fileBytes(fixture));
    std::filesystem::remove_all(pattern);
}

} // namespace
