/*
 * Exercises CObjectFile by writing, reading and comparing real files in a temporary folder that
 * each test makes and deletes. Writer tests produce a file, close it so that buffered bytes reach
 * the disk, then compare the raw bytes with text built by hand. Reader tests put known bytes on
 * disk first and walk them through the token, value and keyword-line calls, checking contents and
 * file positions. The failure tests provoke refused opens, full files and unwritable numbers, and
 * look at the prompts kept in the fixture's messages or at the error the file holds on to.
 */
#include "store/CObjectFile.h"

#include "foundation/gfault.h"
#include "foundation/gmessageService.h"
#include "foundation/valueParsers.h"
#include "resources/stringTable.h"
#include "store/gkeyword.h"
#include "support/model/fileSizeLimit.h"
#include "support/model/ordinaryUser.h"
#include "support/model/recordingMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class objectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer;
        // afterwards pattern holds the name of the new folder.
        std::string pattern = (fs::temp_directory_path() / "korvelObjectFileXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const char* name) const { return (dir / name).string(); }

    // Gives the raw bytes with no line-end translation, so the CR LF pairs of a text-mode file
    // show up in comparisons. A file that cannot be opened gives an empty string.
    static std::string contents(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Replaces what the file held. The stream closes on return, so the bytes are on disk before a
    // test opens the file.
    static void put(const std::string& file, const std::string& bytes)
    {
        std::ofstream out(file, std::ios::binary);
        out << bytes;
    }

    // Opens a file holding bytes for reading in text mode.
    void openWith(CObjectFile& file, const std::string& bytes, bool binary = false)
    {
        put(path("in.stn"), bytes);
        // A fatal assertion in a helper leaves only the helper: the calling test would go on with
        // a file that is not open.
        ASSERT_EQ(file.open(path("in.stn").c_str(), CObjectFile::modeRead, binary), 1);
    }

    fs::path dir;
    recordingMessages messages;
};

// Keeps null apart from empty, because the readers use null to say that the input has ended and
// empty to say that a line has nothing there.
std::string text(const gstr& s) { return s.isNull() ? "(null)" : std::string(s.view()); }

// Every line as the loader sees it: the first word, then the rest of the
// line, trimmed; blank lines give an empty word and the rest is skipped.
std::vector<std::string> lines(CObjectFile& file)
{
    std::vector<std::string> out;
    for (;;) {
        gstr token = file.readToken();
        if (token.isNull())
            return out;
        // An empty token means that readToken met the line end and stepped back over it. Without
        // skipLine the loop would meet the same line end again and never finish.
        if (token.isEmpty()) {
            file.skipLine();
            out.push_back("|");
            continue;
        }
        gstr value = file.readValue();
        out.push_back(text(token) + "|" + text(value));
    }
}

// Covers each writer call in one small station file and compares it byte for byte.
TEST_F(objectFileTest, WrittenBytesOnDisk)
{
    CObjectFile file;
    ASSERT_EQ(file.open(path("out.stn").c_str(), CObjectFile::modeWrite, false), 1);
    file.writeBanner();
    file.writeString("PORT COM1\n");
    file.putChar('\t');
    file.writeString("BAUD\t\t");
    // The last argument picks what follows the value: 2 gives the list separator ", ", 1 ends the
    // line and 0 adds nothing, which is why the address below needs its own newLine.
    file.writeUnsigned(9600, 2);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int has no
    // direct literal.
    file.writeInt(-2147483647 - 1, 2);
    file.writeUnsigned(4294967295u, 1);
    file.writeString("\tTITLE\t\t");
    writeStringValue(file, "a, b", 2);
    writeStringValue(file, "plain", 2);
    // The leading space forces quotes, and the tab and the high byte come out as the escapes \t
    // and \xE9.
    writeStringValue(file, " \t\xE9", 1);
    file.writeString("\tFACTOR\t\t");
    file.writeReal(0.1, 2);
    file.writeReal(1e20, 2);
    file.writeReal(-1.5e-7, 1);
    file.writeString("\tADDRESS\t\t");
    const uint8_t address[4] = {192, 168, 0, 7};
    file.writeIpAddress(address, 0);
    file.newLine();
    file.writeString("END");
    file.newLine();
    EXPECT_TRUE(file.close());

    std::string expected = std::string(stringTableText(20115)) + "\n\n\n\n"
        + "PORT COM1\n"
          "\tBAUD\t\t9600, -2147483648, 4294967295\n"
          "\tTITLE\t\t\"a, b\", plain, \" \\t\\xE9\"\n"
          "\tFACTOR\t\t0.1, 1E+20, -1.5E-07\n"
          "\tADDRESS\t\t192.168.0.7\n"
          "END\n";
    // The expected text is spelled with bare LF and converted here, since text mode puts a CR
    // before each LF it writes.
    std::string crlf;
    for (char c : expected) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(contents(path("out.stn")), crlf);
    // Checks the banner's first line on its own, 38 number signs and a CR LF making 40 bytes,
    // because the comparison above takes the banner from the same string table as the writer.
    EXPECT_EQ(contents(path("out.stn")).substr(0, 40), "######################################\r\n");
}

// A value goes into the file in the form the quoting rule gives it: each
// byte in the middle of a text, at its ends, and runs of escapes long
// enough to cross the write buffer's end.
TEST_F(objectFileTest, ValuesAreWrittenInTheirQuotedForm)
{
    std::vector<std::string> texts = {"", "plain", " lead", "trail ", "\"quoted\"", "a, b"};
    // Each byte value is tried between two letters and alone, where it is both the first and the
    // last character.
    for (int c = 0; c < 256; ++c) {
        std::string byte(1, static_cast<char>(c));
        texts.push_back("a" + byte + "b");
        texts.push_back(byte);
    }
    std::string mixed;
    for (int i = 0; i < 40000; ++i)
        mixed += static_cast<char>(i % 7 == 0 ? '\t' : 'a' + i % 26);
    // Every seventh character is a tab, 5715 of the 40000, so escapes fall at many different
    // offsets in the output.
    texts.push_back(mixed);
    CObjectFile file;
    ASSERT_EQ(file.open(path("out.stn").c_str(), CObjectFile::modeWrite, false), 1);
    std::string expected;
    for (const std::string& t : texts) {
        // The length is passed explicitly, so the text holding a zero byte is not cut short at it.
        gstrSlice value(t.data(), static_cast<int32_t>(t.size()));
        file.writeQuoted(value);
        file.writeListSeparator();
        gstr quoted;
        // assignQuoted builds the quoted form in memory while writeQuoted sends it to the file;
        // the two have to agree for each text.
        quoted.assignQuoted(value, false, false);
        expected.append(quoted.view());
        expected += ", ";
    }
    EXPECT_TRUE(file.close());
    EXPECT_EQ(contents(path("out.stn")), expected);
}

// Reals keep the 15 digits every file has when those read back to the same
// value; others get the fewest digits that do, so that neighbours one unit
// in the last place apart and the ends of the double range survive a save.
TEST_F(objectFileTest, ExactRealsReadBackToTheSameValue)
{
    // The rows pair values on both sides of the 15-digit rule. At 15 digits 0.1 + 0.2 would be
    // written 0.3, a different double, so it takes 17. The largest double would round up to
    // 1.79769313486232E+308, which is out of range, whereas -1.79769313486231e308 reads back from
    // 15 digits and stays short.
    const struct {
        double value;
        const char* written;
    } rows[] = {
        {0.1, "0.1"},
        {1e20, "1E+20"},
        {-1.5e-7, "-1.5E-07"},
        {1, "1"},
        {std::nextafter(1.0, 2.0), "1.0000000000000002"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::nextafter(-2.5, 0.0), "-2.4999999999999996"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157E+308"},
        {std::nextafter(std::numeric_limits<double>::max(), 0.0), "1.7976931348623155E+308"},
        {-1.79769313486231e308, "-1.79769313486231E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {1.0 / 3.0, "0.3333333333333333"},
        {1000000000000000.5, "1000000000000000.5"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {-0.0, "-0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.written);
        CObjectFile file;
        ASSERT_EQ(file.open(path("exact.stn").c_str(), CObjectFile::modeWrite, false), 1);
        file.writeReal(row.value, 0);
        EXPECT_TRUE(file.close());
        std::string text = contents(path("exact.stn"));
        EXPECT_EQ(text, row.written);
        double again = 0;
        EXPECT_EQ(parseDoubleItem(text.c_str(), again), itemResult::end);
        // Negative zero compares equal to zero, so the sign in that row is checked by the text
        // comparison only.
        EXPECT_EQ(again, row.value);
    }
}

TEST_F(objectFileTest, LineEndsOfEitherKindReadAlike)
{
    std::string body = "# comment\n"
                       "   \t \n"
                       "\n"
                       "PORT COM1\n"
                       "\tBAUD  \t 9600, 7 \t\n"
                       "  # indented comment\n"
                       "\tTITLE a # not a comment\n"
                       "\tEMPTY\n"
                       "END";
    // The number sign is an ordinary first word at this level, so comment lines come back as
    // tokens. EMPTY has a line end after it and gets an empty value, while END stops at the end of
    // the file and gets a null one.
    std::vector<std::string> expected = {
        "#|comment", "|",       "|", "PORT|COM1", "BAUD|9600, 7", "#|indented comment", "TITLE|a # not a comment",
        "EMPTY|",    "END|(null)",
    };
    std::string crlf;
    for (char c : body) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    for (const std::string& bytes : {body, crlf}) {
        CObjectFile file;
        openWith(file, bytes);
        EXPECT_EQ(lines(file), expected);
    }
}

TEST_F(objectFileTest, LoneCarriageReturnIsWhiteSpace)
{
    CObjectFile file;
    // A CR with no LF after it stays inside a value, as in a\rb, but is trimmed like a space at
    // the end. Of the two CRs before the LF, the first is trimmed and the second belongs to the
    // line end. After NEXT only white space is left before the end of the file, so its value is
    // null.
    openWith(file, "KEY a\rb \r\r\nNEXT\r");
    EXPECT_EQ(lines(file), (std::vector<std::string>{"KEY|a\rb", "NEXT|(null)"}));
}

TEST_F(objectFileTest, LongTokensAndValuesCrossBlocks)
{
    std::string token(5000, 'K');
    std::string value(9000, 'v');
    // A space ends a token but not a value, so this one has to survive in the middle of the long
    // value.
    value[4000] = ' ';
    CObjectFile file;
    openWith(file, token + " " + value + "\r\nX\r\n");
    EXPECT_EQ(lines(file), (std::vector<std::string>{token + "|" + value, "X|"}));
}

TEST_F(objectFileTest, CrLfSplitByTheBlockBoundaryAndSteppedBack)
{
    // Lines of every length around the 4096-byte block put a CR LF across
    // each possible boundary position.
    for (int pad = 4085; pad < 4100; ++pad) {
        SCOPED_TRACE(pad);
        // With pad 4095, for example, the CR is the last byte of the first 4096 and the LF the
        // first byte after them.
        std::string first(static_cast<size_t>(pad), 'a');
        CObjectFile file;
        openWith(file, first + "\r\nB c\r\n");
        EXPECT_EQ(text(file.readToken()), first);
        EXPECT_EQ(text(file.readToken()), "") << "the line end was stepped back over";
        file.skipLine();
        // Positions count bytes on disk, so a CR LF moves the position by two although it is read
        // as one character.
        EXPECT_EQ(file.getPosition(), pad + 2);
        EXPECT_EQ(text(file.readToken()), "B");
        EXPECT_EQ(text(file.readValue()), "c");
        EXPECT_TRUE(file.readToken().isNull());
        EXPECT_EQ(file.getPosition(), file.getLength());
    }
}

// readKeywordLine built from the character reader alone.
int characterKeywordLine(CObjectFile& file, int& token, gstr& value)
{
    gstr word = file.readToken();
    if (word.isNull())
        return 1;
    if (word.isEmpty() || word[0] == '#') {
        // Reads through the line end and drops the text; -1 means that no character is added to
        // the result.
        file.readUntil('\n', -1, true);
        return 2;
    }
    const gkeyword* keyword = keywordTable().find(word);
    if (!keyword)
        return 3;
    token = keyword->getToken();
    value = file.readValue();
    // A keyword that ends the file has a null value from readValue, but the line reader reports it
    // as empty, so the two forms are brought together here.
    if (value.isNull())
        value.assign("");
    return 0;
}

// Every line as readKeywordLine answers it (or its character-reader form):
// the answer, the keyword and value, the position after it and the character
// read again after stepping back. An unknown first word's line is skipped.
std::vector<std::string> keywordLineTrace(CObjectFile& file, bool characterReader)
{
    std::vector<std::string> out;
    for (;;) {
        int token = -1;
        gstr value;
        int answer = characterReader ? characterKeywordLine(file, token, value) : readKeywordLine(file, token, value);
        std::string line = std::to_string(answer) + "|" + std::to_string(file.getPosition());
        if (answer == 0)
            line += "|" + std::string(gkeyword::byToken(token).getText().view()) + "|" + text(value);
        if (answer == 3) {
            // Each reader skips with its own kind of call, so that the reference trace does not
            // lean on skipLine.
            characterReader ? static_cast<void>(file.readUntil('\n', -1, true)) : file.skipLine();
            line += "|skipped to " + std::to_string(file.getPosition());
        } else {
            // Stepping back and reading one character again returns to the same position, so the
            // probe leaves the next line untouched. It shows that unreadChar also works after a
            // whole line was taken at once.
            file.unreadChar();
            char c = 0;
            line += "|again from " + std::to_string(file.getPosition()) + ": ";
            // The cast keeps high bytes positive; otherwise \xFF could be taken for the -1 that
            // marks a failed read.
            line += std::to_string(file.read(&c, 1) == 1 ? static_cast<unsigned char>(c) : -1);
        }
        out.push_back(line);
        if (answer == 1)
            return out;
    }
}

TEST_F(objectFileTest, LineReaderAnswersAsTheCharacterReaderAcrossBlocks)
{
    // Padding of every length around one and two blocks puts each byte of
    // the lines after it (CR LF halves, a lone CR, token ends) on a block end.
    // Words end at every white byte (VT and FF too) and run over bytes of
    // other kinds, control and high ones included.
    const std::string body = "PORT P1\r\n\tTITLE\t\t a, \"b\" \r\n\t\r\r\nBOGUS rest of line\r\n  # note\r\n"
                             "K\xE9y\x0Bvalue\x0C x\r\n\x01odd\x80\x7F rest\r\nTITLE\x0C\x0B v\r\nTITLE\rmid\r\n"
                             "END \rx\r\n\r\n\nTITLE \t";
    // Removes lone CRs as well as those in line ends, so the second shape has different words and
    // values, not just shorter line ends.
    std::string lf = body;
    std::erase(lf, '\r');
    std::vector<std::string> shapes;
    constexpr int block = CObjectFile::readBlockSize;
    for (int pad : {block - 60, 2 * block - 70}) {
        for (int extra = 0; extra < 80; ++extra) {
            std::string head(static_cast<size_t>(pad + extra), 'x');
            // Makes the padding a comment line, which is answered with 2 and moves the body along
            // by one byte per step.
            head.front() = '#';
            shapes.push_back(head + "\r\n" + body);
            shapes.push_back(head + "\n" + lf);
        }
    }
    // Lines longer than a block, and a file that ends in a lone CR.
    std::string longValue(2 * block + 5000, 'v');
    std::string longToken(block + 100, 'K');
    shapes.push_back("TITLE " + longValue + " \r\n" + longToken + " rest\r\nEND\r\n");
    // The spaces end two bytes before the block does, so EN closes the first block and D opens the
    // second.
    shapes.push_back(std::string(block - 2, ' ') + "END\r\n" + std::string(block + 1, '\t') + "END \r");
    for (const std::string& bytes : shapes) {
        SCOPED_TRACE(bytes.size());
        CObjectFile lineReader;
        openWith(lineReader, bytes);
        CObjectFile characterReader;
        // The second reader opens the file that openWith has just written, with a position of its
        // own.
        ASSERT_EQ(characterReader.open(path("in.stn").c_str(), CObjectFile::modeRead, false), 1);
        EXPECT_EQ(keywordLineTrace(lineReader, false), keywordLineTrace(characterReader, true));
    }
}

// A file of many blocks is read ahead on a thread of its own: every line
// still comes, in order and to the last byte, whether the file ends where a
// piece read ahead ends or just after. Keywords change case from line to
// line, so that guessing each line's keyword from the last fails too.
TEST_F(objectFileTest, LargeFilesGiveEveryLineInOrder)
{
    const char* const words[] = {"TITLE", "title", "PORT", "Title", "BOGUS"};
    constexpr size_t block = CObjectFile::readBlockSize;
    for (size_t size : {16 * block, 32 * block + 1, 41 * block + 7}) {
        SCOPED_TRACE(size);
        std::string bytes;
        std::vector<std::string> expected;
        for (int i = 0;; ++i) {
            std::string word = words[i % 5];
            // The running number in the value makes a lost, repeated or swapped line visible.
            std::string line = word + "\t v" + std::to_string(i) + "\r\n";
            if (bytes.size() + line.size() > size)
                break;
            bytes += line;
            // Keywords are found whatever their case and report the table's spelling, so title and
            // Title are both expected as TITLE.
            std::string upper = word == "PORT" ? "PORT" : "TITLE";
            expected.push_back(word == "BOGUS" ? "?" : upper + "=v" + std::to_string(i));
        }
        if (bytes.size() < size) {
            // A comment without a line end fills the file to the exact size; the number sign
            // itself accounts for the 1 subtracted.
            bytes += "#" + std::string(size - bytes.size() - 1, 'x');
            expected.push_back("#");
        }
        CObjectFile file;
        openWith(file, bytes);
        std::vector<std::string> got;
        for (;;) {
            int token = -1;
            gstr value;
            int answer = readKeywordLine(file, token, value);
            if (answer == 1)
                break;
            if (answer == 3)
                file.skipLine();
            if (answer == 0)
                got.push_back(std::string(gkeyword::byToken(token).getText().view()) + "=" + text(value));
            else
                got.push_back(answer == 3 ? "?" : "#");
        }
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(file.close());
    }
}

TEST_F(objectFileTest, LineReaderAnswers)
{
    CObjectFile file;
    openWith(file, "  PORT\tCOM1 \r\n\tTITLE\r\nnope x\r\n#c\nEND");
    // Reads as answer, position, keyword, value and step back. The first line is 14 bytes long,
    // and stepping back over its CR LF goes to 12 and reads 10, the line feed. The unknown word
    // ends at 26 and its line at 30. END has no line end, so the step back lands on its last
    // letter, 68.
    std::vector<std::string> expected = {
        "0|14|PORT|COM1|again from 12: 10", "0|22|TITLE||again from 20: 10", "3|26|skipped to 30",
        "2|33|again from 32: 10",           "0|36|END||again from 35: 68",   "1|36|again from 35: 68"};
    EXPECT_EQ(keywordLineTrace(file, false), expected);
}

TEST_F(objectFileTest, ReadUntilAndBulkRead)
{
    CObjectFile file;
    openWith(file, "ab;cd\r\nef");
    EXPECT_EQ(text(file.readUntil(';', -1, false)), "ab");
    // The first call stopped before the semicolon, so this one finds no text and returns just the
    // character it was asked to add. Its last argument makes it consume the semicolon, which
    // unreadChar then gives back.
    EXPECT_EQ(text(file.readUntil(';', 'x', true)), "x") << "the delimiter was left to read, then consumed";
    file.unreadChar();
    EXPECT_THROW(file.unreadChar(), gfault) << "one step back only";
    char bytes[16] = {};
    // Seven bytes are left on disk, but the CR LF arrives as a single line feed, which makes six.
    EXPECT_EQ(file.read(bytes, sizeof bytes), 6u);
    EXPECT_EQ(std::string(bytes, 6), ";cd\nef");
    EXPECT_EQ(file.read(bytes, sizeof bytes), 0u);
    EXPECT_TRUE(file.readUntil(';', -1, true).isNull());
    // An added character makes the result non-null even at the end of the file, unlike the call
    // above.
    EXPECT_EQ(text(file.readUntil(';', 'z', true)), "z");
}

TEST_F(objectFileTest, BinaryModePassesBytesThrough)
{
    // The length is given because the data holds a zero byte; the bare LF and the CR LF would both
    // show any line-end translation.
    std::string bytes("a\nb\r\nc\0\xFF", 8);
    {
        CObjectFile file;
        ASSERT_EQ(file.open(path("image.kil").c_str(), CObjectFile::modeWrite, true), 1);
        file.write(bytes.data(), bytes.size());
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(contents(path("image.kil")), bytes);
    CObjectFile file;
    ASSERT_EQ(file.open(path("image.kil").c_str(), CObjectFile::modeRead, true), 1);
    EXPECT_EQ(file.getLength(), 8);
    char got[8] = {};
    ASSERT_EQ(file.read(got, 4), 4u);
    // Goes back over the fourth byte, so the next read has to store at got + 3 and deliver five
    // bytes, not four.
    file.unreadChar();
    ASSERT_EQ(file.read(got + 3, 5), 5u);
    EXPECT_EQ(std::string(got, 8), bytes);
}

TEST_F(objectFileTest, ModesCreateEmptyAndAppend)
{
    put(path("f.stn"), "old contents\r\n");
    {
        CObjectFile file;
        ASSERT_EQ(file.open(path("f.stn").c_str(), CObjectFile::modeReadWrite, false), 1);
        // This mode starts at the end of an existing file: 12 characters and a CR LF make 14. The
        // old contents therefore stay and new text is appended.
        EXPECT_EQ(file.getPosition(), 14);
        // Reads and writes take turns: a read at the end finds nothing.
        EXPECT_TRUE(file.readToken().isEmpty());
        file.writeString("more\n");
        EXPECT_TRUE(file.readToken().isEmpty());
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(contents(path("f.stn")), "old contents\r\nmore\r\n");
    {
        CObjectFile file;
        ASSERT_EQ(file.open(path("f.stn").c_str(), CObjectFile::modeWrite, false), 1);
        EXPECT_EQ(file.getLength(), 0);
        EXPECT_EQ(file.getFilePath().view(), path("f.stn"));
    }
    {
        CObjectFile file;
        ASSERT_EQ(file.open(path("new.stn").c_str(), CObjectFile::modeReadWrite, false), 1);
    }
    EXPECT_TRUE(fs::exists(path("new.stn")));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(objectFileTest, HandleIsNotInherited)
{
    CObjectFile file;
    ASSERT_EQ(file.open(path("c.stn").c_str(), CObjectFile::modeWrite, false), 1);
    int checked = 0;
    // On Linux this folder has a link for each open descriptor of the process, which lets the test
    // find the file's handle without asking CObjectFile for it.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (fs::read_symlink(entry.path(), ec) != fs::path(path("c.stn")))
            continue;
        int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
        ++checked;
    }
    // Without this count the test would pass even if the loop had matched no descriptor.
    EXPECT_EQ(checked, 1);
}

TEST_F(objectFileTest, OpenFailuresAskRetryOrCancel)
{
    fs::create_directory(dir / "folder");
    put(path("plain"), "x");
    // A plain blocking open of a FIFO for reading waits for a writer, so this case also shows that
    // open comes back without one.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    struct Case {
        std::string name;
        int mode;
        int id;
    } cases[] = {
        {path("missing.stn"), CObjectFile::modeRead, 10064},
        {path("nofolder/x.stn"), CObjectFile::modeRead, 10061},
        {path("nofolder/x.stn"), CObjectFile::modeWrite, 10061},
        {"", CObjectFile::modeRead, 10061},
        {path("folder"), CObjectFile::modeRead, 10062},
        {path("folder"), CObjectFile::modeWrite, 10062},
        {path("fifo"), CObjectFile::modeRead, 10062},
        {path("plain") + "/x", CObjectFile::modeRead, 10061},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        CObjectFile file;
        EXPECT_EQ(file.open(c.name.c_str(), c.mode, false), 0);
        EXPECT_FALSE(file.isOpen());
        ASSERT_EQ(messages.messages.size(), 1u);
        const auto& shown = messages.messages[0];
        EXPECT_EQ(shown.promptId, c.id);
        EXPECT_EQ(shown.buttons, gbuttons::retryCancel);
        gstr expected(stringTableText(c.id));
        expected.replaceAll("%1", c.name.c_str(), false, true);
        EXPECT_EQ(shown.text, std::string(expected.view()));
    }
    // The expected text goes through replaceAll too, so a placeholder left in both would compare
    // equal; this catches it.
    EXPECT_EQ(messages.messages[0].text.find("%1"), std::string::npos);
}

TEST_F(objectFileTest, PermissionDenied)
{
    withOrdinaryRights(dir, [&] {
        // Mode 0 does not stop a process with root rights, so the check depends on running under
        // withOrdinaryRights.
        put(path("locked.stn"), "x");
        ::chmod(path("locked.stn").c_str(), 0);
        CObjectFile file;
        EXPECT_EQ(file.open(path("locked.stn").c_str(), CObjectFile::modeRead, false), 0);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].promptId, 10060);
    });
}

// Answers Retry once, after making the missing file, then Cancel.
class retryAfterFixing final : public gmessageService {
public:
    explicit retryAfterFixing(std::function<void()> fix) : fix_(std::move(fix)) { installMessageService(this); }
    ~retryAfterFixing() override { installMessageService(nullptr); }
    ganswer messageBox(const gstrSlice&, gbuttons, gicon, int) override
    {
        ++asked;
        // A second prompt means that the fix did not help; cancelling then ends the test instead
        // of retrying forever.
        if (asked > 1)
            return ganswer::cancel;
        fix_();
        return ganswer::retry;
    }
    bool enterText(gstr&, bool) override { return false; }
    bool warningList(const gstrSlice&, bool) override { return false; }
    int asked = 0;

private:
    std::function<void()> fix_;
};

TEST_F(objectFileTest, RetryOpensOnceTheCauseIsGone)
{
    // Two retries and a cancel give three attempts at opening, each with its own prompt.
    messages.answers = {ganswer::retry, ganswer::retry, ganswer::cancel};
    {
        CObjectFile file;
        EXPECT_EQ(file.open(path("never.stn").c_str(), CObjectFile::modeRead, false), 0);
        EXPECT_EQ(messages.messages.size(), 3u);
    }
    std::string name = path("late.stn");
    // The lambda holds name by reference, so name is declared first and outlives the service.
    retryAfterFixing service([&] { put(name, "END\r\n"); });
    CObjectFile file;
    EXPECT_EQ(file.open(name.c_str(), CObjectFile::modeRead, false), 1);
    EXPECT_EQ(service.asked, 1);
    EXPECT_EQ(text(file.readToken()), "END");
}

TEST_F(objectFileTest, WriteFailureIsKeptAndReported)
{
    CObjectFile file;
    ASSERT_EQ(file.open(path("big.stn").c_str(), CObjectFile::modeWrite, false), 1);
    {
        fileSizeLimit limit(1000);
        if (!limit.ok())
            GTEST_SKIP() << "cannot lower the file-size limit";
        // Each line takes 12 bytes on disk with its CR LF, 12000 in all against a limit of 1000,
        // so a write has to fail.
        for (int i = 0; i < 1000; ++i)
            file.writeString("LINE\tvalue\n");
        file.close();
    }
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.error(), EFBIG);
    // The failure stays with the file: a second close still reports it, after the limit is gone.
    EXPECT_FALSE(file.close());
    EXPECT_LE(contents(path("big.stn")).size(), 1000u);
}

TEST_F(objectFileTest, WriteFailureSeenByClose)
{
    CObjectFile file;
    ASSERT_EQ(file.open(path("small.stn").c_str(), CObjectFile::modeWrite, false), 1);
    file.writeString("short");
    EXPECT_FALSE(file.failed()) << "still buffered";
    fileSizeLimit limit(3);
    if (!limit.ok())
        GTEST_SKIP() << "cannot lower the file-size limit";
    // The five bytes were only in the buffer when the limit of 3 was set, so close is the first
    // call to meet the error and has to return it.
    EXPECT_FALSE(file.close());
    EXPECT_EQ(file.error(), EFBIG);
}

TEST_F(objectFileTest, RealThatCannotBeReadBackFailsTheFile)
{
    CObjectFile file;
    ASSERT_EQ(file.open(path("r.stn").c_str(), CObjectFile::modeWrite, false), 1);
    file.writeReal(1.5, 2);
    file.writeReal(std::numeric_limits<double>::quiet_NaN(), 1);
    file.writeString("after");
    EXPECT_EQ(file.error(), EDOM);
    EXPECT_FALSE(file.close());
    // N and A would come from a written NaN and the small a from the text after it, so finding
    // none shows that output stopped at the failure.
    EXPECT_EQ(contents(path("r.stn")).find_first_of("NAa"), std::string::npos) << "nothing after the failure";
}

// Switches the process to a locale whose decimal point is a comma, C and
// C++ alike where the machine has one, and puts everything back after.
class decimalCommaLocale {
public:
    // setlocale returns a pointer to storage that later calls may overwrite, so the name is copied
    // into a string before the locale changes.
    decimalCommaLocale() : saved_(std::setlocale(LC_ALL, nullptr)), savedGlobal_(std::locale())
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) {
                cLocale = name;
                break;
            }
        }
        // The locale object takes ownership of the facet and deletes it. This gives C++ streams
        // the comma even on a machine with none of the named locales.
        std::locale::global(std::locale(std::locale::classic(), new commaPunct));
    }
    ~decimalCommaLocale()
    {
        // Setting a named global C++ locale also sets the C one, so the C locale is restored last.
        std::locale::global(savedGlobal_);
        std::setlocale(LC_ALL, saved_.c_str());
    }
    // Stays empty when none of the names is installed; only the C++ side uses a comma then.
    std::string cLocale;

private:
    struct commaPunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::string saved_;
    std::locale savedGlobal_;
};

TEST_F(objectFileTest, NumbersIgnoreTheProcessLocale)
{
    decimalCommaLocale comma;
    // Confirms that the C library really prints a comma, since the checks below would otherwise
    // prove nothing about it.
    if (!comma.cLocale.empty()) {
        char check[16];
        std::snprintf(check, sizeof check, "%.1f", 0.5);
        EXPECT_EQ(std::string(check), "0,5") << comma.cLocale;
    }
    {
        CObjectFile file;
        ASSERT_EQ(file.open(path("n.stn").c_str(), CObjectFile::modeWrite, false), 1);
        file.writeReal(0.1, 2);
        file.writeReal(-1234567.25, 2);
        file.writeReal(6.02214076e23, 1);
        EXPECT_TRUE(file.close());
    }
    EXPECT_EQ(contents(path("n.stn")), "0.1, -1234567.25, 6.02214076E+23\r\n");
    double value = 0;
    const char* next = nullptr;
    ASSERT_EQ(parseDoubleItem("0.1, 2", value, next), 2);
    EXPECT_EQ(value, 0.1);
    // The result 2 says that another item follows: the text is read as the item 0 and a second
    // item 1, so value becomes 0.
    EXPECT_EQ(parseDoubleItem("0,1", value), 2) << "a comma is the list separator, never a decimal point";
    EXPECT_EQ(value, 0.0);
}

} // namespace
