#include "store/stationFile.h"

#include "foundation/textEncodings.h"
#include "g2driver/model/g2driver.h"
#include "g2driver/model/g2driverTables.h"
#include "legacy/glegacyMask.h"
#include "legacy/legacyTables.h"
#include "ports/gserialPort.h"
#include "ports/portTables.h"
#include "registers/gregister.h"
#include "registers/registerTables.h"
#include "scl/gsclProgram.h"
#include "scl/sclTables.h"
#include "store/CObjectFile.h"
#include "store/gloadProgress.h"
#include "store/stationFileEvents.h"
#include "storeTestSupport.h"
#include "support/model/processStatus.h"
#include "support/model/recordingMessages.h"

#include <string>
#include <vector>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string fixture(const std::string& name) { return std::string(KORVEL_TEST_DATA_DIR) + "/store/fixtures/" + name; }

// A path as a message names it: in the editor's 8-bit text, so a project
// folder whose name is not ASCII shows as the editor shows it.
std::string shownPath(const std::string& path) { return std::string(pathAsText(gstrSlice(path.c_str())).view()); }

// The nine banner lines and five empty lines that head every saved file.
std::string banner()
{
    std::string saved = fileBytes(fixture("library.expected.kdl"));
    return saved.substr(0, saved.find("MASK"));
}

// From now on the reads of the descriptor give the first cut bytes of text
// and then fail with the error, as a disk that cannot give the blocks behind
// them makes them; false where the system does not let the process answer
// its own calls. A thread of the process answers each read of the
// descriptor in place of the system.
bool cutReadsOf(int fd, const std::string& text, size_t cut, int error)
{
#if defined(__x86_64__)
    constexpr uint32_t arch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr uint32_t arch = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 0, 5),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_read, 0, 3),
        // The descriptor's low half; both machines keep it first.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(fd), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    int listener =
        static_cast<int>(::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &filter));
    if (listener < 0)
        return false;
    // The listener took the lowest free descriptor, the one the file is to get.
    int moved = ::fcntl(listener, F_DUPFD_CLOEXEC, fd + 1);
    ::close(listener);
    if (moved < 0)
        return false;
    std::thread([moved, &text, cut, error] {
        size_t served = 0;
        for (;;) {
            seccomp_notif request{};
            if (::ioctl(moved, SECCOMP_IOCTL_NOTIF_RECV, &request) != 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            seccomp_notif_resp answer{};
            answer.id = request.id;
            size_t n = std::min(static_cast<size_t>(request.data.args[2]), cut - served);
            if (n > 0) {
                std::memcpy(reinterpret_cast<char*>(request.data.args[1]), text.data() + served, n);
                answer.val = static_cast<int64_t>(n);
            } else {
                answer.error = -error;
            }
            // A read a signal broke off is asked again: its bytes are not served yet.
            if (::ioctl(moved, SECCOMP_IOCTL_NOTIF_SEND, &answer) == 0)
                served += n;
        }
    }).detach();
    return true;
}

class stationFile : public emptyStation {
protected:
    int load(const std::string& path, bool libraryMode = false, bool intoLibrary = false)
    {
        return loadObjectFile(gstrSlice(path.c_str()), libraryMode, intoLibrary);
    }
    std::string saved(bool driversOnly = false)
    {
        std::string out = folder.path("out.stn");
        EXPECT_EQ(saveObjectFile(gstrSlice(out.c_str()), driversOnly), gsaveError::none);
        return fileBytes(out);
    }
    static bool stationIsEmpty()
    {
        for (const gobjectType* t : allTypes()) {
            if (t->stationTable().count() != 0 || (t->libraryTable() && t->libraryTable()->count() != 0))
                return false;
        }
        return true;
    }

    // Loads the text as a station file; answers the titles of the programs
    // P1, P2 and P3, "-" for one that did not load.
    std::string loadedTitles(const std::string& text)
    {
        emptyAll();
        putFile(folder.path("in.stn"), text);
        EXPECT_EQ(load(folder.path("in.stn")), gloadError::none);
        std::string titles;
        for (const char* tag : {"P1", "P2", "P3"}) {
            const gsclProgram* program = station::programs().find(tag);
            titles += program ? std::string(program->getTitle(true).view()) + ";" : "-;";
        }
        return titles;
    }

    tempFolder folder;
    recordingMessages messages;
};

TEST_F(stationFile, EveryTypeSavesAsTheHandWrittenFileAndRoundTrips)
{
    ASSERT_EQ(load(fixture("everyType.stn")), gloadError::none);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(stationState().open, 1);
    std::string first = saved();
    EXPECT_EQ(first, fileBytes(fixture("everyType.expected.stn")));

    emptyAll();
    putFile(folder.path("again.stn"), first);
    ASSERT_EQ(load(folder.path("again.stn")), gloadError::none);
    EXPECT_EQ(saved(), first);

    // The loaded references point at the defined objects.
    gserialPort* com1 = station::serialPorts().find("COM1");
    ASSERT_NE(com1, nullptr);
    EXPECT_EQ(com1->getLinkedPort(), station::serialPorts().find("COM2"));
    gsclProgram* program = station::programs().find("OnMessage");
    EXPECT_EQ(com1->getMessageControl().getProgram(), program);
    gstr users("");
    program->describeUsers(users);
    EXPECT_EQ(users.view(), "\nThe serial port Line 1, north");
}

TEST_F(stationFile, LibraryLoadsAndSavesDriverObjectsOnly)
{
    ASSERT_EQ(load(fixture("library.kdl"), true), gloadError::none);
    EXPECT_EQ(saved(), fileBytes(fixture("library.expected.kdl")));
    EXPECT_TRUE(holdsOnlyDriverObjects());

    ASSERT_EQ(load(fixture("everyType.stn")), gloadError::objectExists);
    emptyAll();
    ASSERT_EQ(load(fixture("everyType.stn")), gloadError::none);
    EXPECT_EQ(saved(true), banner() +
                               "MASK M1\r\n\tTITLE\t\tMask \"one\"\r\n\tPATTERN2\t#+\r\n"
                               "\tBUFFER_SIZE\t40\r\n\tTIMEOUT\t\t1\r\nEND\r\n\r\n"
                               "DRIVER D1\r\n\tDELAY\t\t0\r\nEND\r\n\r\n"
                               "G2DRIVER G1\r\n\tTITLE\t\tG2 driver\r\n\tRETRIES\t\t1\r\nEND\r\n\r\n");
}

// A comment longer than a read block leaves the block's fast path: the lines
// after it, LF-ended, still load, whether the comment's first word is "#"
// alone or the whole comment.
TEST_F(stationFile, ObjectsAfterACommentLongerThanAReadBlockLoad)
{
    constexpr size_t block = CObjectFile::readBlockSize;
    const std::string expected = "First;Second;P3;";
    for (size_t length : {block + 1, 3 * block + 7}) {
        for (const char* start : {"# ", "#"}) {
            SCOPED_TRACE(std::string(start) + std::to_string(length));
            std::string comment = start + std::string(length, 'c') + "\n";
            EXPECT_EQ(loadedTitles(comment + "PROGRAM P1\n\tTITLE\t\tFirst\nEND\nPROGRAM P2\n\tTITLE\t\tSecond\n"
                                             "END\nPROGRAM P3\nEND\n"),
                      expected);
            EXPECT_EQ(loadedTitles("PROGRAM P1\n" + comment + "\tTITLE\t\tFirst\nEND\n" + comment
                                   + "PROGRAM P2\n\tTITLE\t\tSecond\nEND\nPROGRAM P3\nEND\n"),
                      expected);
        }
    }
}

// A CR that no LF follows is white space, also before a line's first word
// and also when it is the last byte of a read block: the same lines read
// alike at every offset across the block boundary.
TEST_F(stationFile, AStrayCarriageReturnBeforeTheFirstWordReadsAlikeAtEveryBlockOffset)
{
    constexpr int block = CObjectFile::readBlockSize;
    const std::string lines = "\rPROGRAM P1\n \r\tTITLE\t\tFirst\n\r END\n\r\rPROGRAM P2\n\r\r\tTITLE\tSecond\n\rEND\n";
    for (const char* lineEnd : {"\n", "\r\n"}) {
        std::string text = lines;
        if (*lineEnd == '\r') {
            for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
                text.insert(at, 1, '\r');
        }
        for (int pad = block - 64; pad < block + 8; ++pad) {
            SCOPED_TRACE(std::to_string(pad) + (*lineEnd == '\r' ? " CR LF" : " LF"));
            std::string head = "#" + std::string(static_cast<size_t>(pad), 'x') + lineEnd;
            EXPECT_EQ(loadedTitles(head + text), "First;Second;-;");
        }
    }
}

TEST_F(stationFile, BannerOnlyIsAnEmptyStation)
{
    putFile(folder.path("empty.stn"), banner());
    ASSERT_EQ(load(folder.path("empty.stn")), gloadError::none);
    EXPECT_EQ(stationState().open, 1);
    EXPECT_TRUE(stationIsEmpty());
    EXPECT_EQ(saved(), fileBytes(folder.path("empty.stn")));
}

TEST_F(stationFile, EveryLoadErrorIsReportedWithItsLine)
{
    struct {
        const char* file;
        int code;
        int line;
        const char* text;
    } cases[] = {
        {"error02-unknownType.stn", 2, 3, "Unknown object type"},
        {"error03-requestInLibrary.kdl", 3, 3, "Object type not allowed in device driver library"},
        {"error04-unknownField.stn", 4, 3, "Unknown field identifier"},
        {"error04-fieldOfAnotherObject.stn", 4, 2, "Unknown field identifier"},
        {"error05-invalidName.stn", 5, 1, "Invalid object name"},
        {"error06-invalidValue.stn", 6, 2, "Invalid field value"},
        {"error07-missingName.stn", 7, 2, "Missing object name"},
        {"error08-missingValue.stn", 8, 2, "Missing field value"},
        {"error09-missingEnd.stn", 9, 3, "Missing \"END\""},
        {"error10-alreadyExists.stn", 10, 4, "Object already exists"},
        {"error11-loadedTwice.stn", 11, 3, "Field has already been loaded"},
        {"error12-incomplete.stn", 12, 4, "Incomplete or inconsistent object"},
        {"error13-registerKind.stn", 13, 1, "Register was already referenced as a different type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        emptyAll();
        messages.messages.clear();
        // A register referred to as digital before its definition is read.
        if (c.code == 13)
            station::registers().reference("R1")->setObjectType(objectTypes::digitalRegister());
        std::string path = fixture(c.file);
        EXPECT_EQ(load(path, isLibraryFileName(gstrSlice(path.c_str()))), c.code);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.lastText(),
                  std::string(c.text) + " on line " + std::to_string(c.line) + " of file " + shownPath(path) + ".");
        EXPECT_EQ(messages.messages[0].icon, gicon::warning);
        EXPECT_EQ(messages.messages[0].promptId, 20099 + c.code);
        EXPECT_TRUE(stationIsEmpty());
    }
}

// A NUL byte would end the value for every reader of C text: the value is
// refused with its line instead of being cut short.
TEST_F(stationFile, ANulByteInAValueIsRefusedWithItsLine)
{
    using namespace std::string_literals;
    struct {
        std::string text;
        int code;
        int line;
    } const cases[] = {
        {"PROGRAM P\n\tTITLE\t\ta\0b\nEND\n"s, gloadError::invalidFieldValue, 2},
        {"PROGRAM P\n\tTITLE\t\t\"a\0b\"\nEND\n"s, gloadError::invalidFieldValue, 2},
        {"BISTATE_REG A1\n\tSOURCE\t\tSUMMARY\n\t\tREGISTER\tR\0"s "1\n\tEND\nEND\n", gloadError::invalidFieldValue, 3},
        {"PROGRAM R\0"s "1\nEND\n", gloadError::invalidObjectName, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        emptyAll();
        messages.messages.clear();
        std::string path = folder.path("nul.stn");
        putFile(path, c.text);
        EXPECT_EQ(load(path), c.code);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.lastText().find(" on line " + std::to_string(c.line) + " "), std::string::npos)
            << messages.lastText();
        EXPECT_TRUE(stationIsEmpty());
    }
}

TEST_F(stationFile, UndefinedReferencesAreListedAtTheEnd)
{
    EXPECT_EQ(load(fixture("error15-undefined.stn")), gloadError::undefinedObjects);
    EXPECT_EQ(messages.lastText(), "The following non-existent objects were referenced by other objects:\n"
                                   "\n serial port: \"C9\"\n SCL program: \"Missing\"");
    EXPECT_EQ(stationState().open, 0);
    EXPECT_TRUE(stationIsEmpty());
}

TEST_F(stationFile, ModifiedFlagFollowsLoadsAndSaves)
{
    stationState().modified = 1;
    ASSERT_EQ(load(fixture("library.kdl"), true, true), gloadError::none);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_NE(driverLibrary::g2Drivers().find("G1"), nullptr);
    EXPECT_EQ(driverLibrary::g2Drivers().find("G1")->getLibraryFlag(), 1);
    EXPECT_EQ(station::g2Drivers().find("G1"), nullptr);
    clearObjectDatabase(true);
    EXPECT_EQ(driverLibrary::g2Drivers().count(), 0);

    ASSERT_EQ(load(fixture("everyType.stn")), gloadError::none);
    EXPECT_EQ(stationState().modified, 0);
    stationState().modified = 1;
    saved(true);
    EXPECT_EQ(stationState().modified, 1);
    saved();
    EXPECT_EQ(stationState().modified, 0);

    // An import that fails empties only the library tables.
    stationState().modified = 1;
    EXPECT_EQ(load(fixture("error03-requestInLibrary.kdl"), true, true), gloadError::typeNotInLibrary);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_NE(station::programs().find("OnMessage"), nullptr);
    EXPECT_EQ(driverLibrary::legacyMasks().count(), 0);

    closeObjectDatabase();
    EXPECT_EQ(stationState().open, 0);
    EXPECT_TRUE(stationIsEmpty());
}

// The progress asks for the next position it wants: every line start, or
// only those from a distance on, and the end whatever it asked.
TEST_F(stationFile, ProgressReportsLengthThenTheLineStartsItAsksForAndTheEnd)
{
    struct recorder : gloadProgress {
        explicit recorder(int64_t step) : step(step) {}
        void setRange(int64_t length) override { range = length; }
        int64_t setPosition(int64_t position) override
        {
            positions.push_back(position);
            return position + step;
        }
        int64_t step;
        int64_t range = -1;
        std::vector<int64_t> positions;
    };
    putFile(folder.path("p.stn"), "DRIVER M\r\n\tTITLE t\r\n\r\nEND\r\n");
    const std::pair<int64_t, std::vector<int64_t>> cases[] = {
        {1, {0, 10, 20, 22, 27}}, {10, {0, 10, 20, 27}}, {15, {0, 20, 27}}, {100, {0, 27}}};
    for (const auto& [step, positions] : cases) {
        recorder progress(step);
        installLoadProgress(&progress);
        EXPECT_EQ(load(folder.path("p.stn")), gloadError::none);
        installLoadProgress(nullptr);
        clearObjectDatabase(false);
        EXPECT_EQ(progress.range, 27);
        EXPECT_EQ(progress.positions, positions) << "step " << step;
    }
}

long peakMemoryKb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A line is judged by its first word: an endless word (64 MB of NUL bytes,
// in a file's first line or in a field line) is refused without being held
// in memory whole.
TEST_F(stationFile, EndlessFirstWordIsRefusedWithoutReadingItWhole)
{
    constexpr off_t endless = off_t{64} << 20;
    struct {
        const char* head;
        int code;
        int line;
        const char* text;
    } cases[] = {
        {"", 2, 1, "Unknown object type"},
        {"DRIVER M\r\n\t", 4, 2, "Unknown field identifier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        emptyAll();
        messages.messages.clear();
        std::string path = folder.path("nul.stn");
        putFile(path, c.head);
        // Sparse: the zero bytes cost the disk nothing.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(std::string(c.head).size()) + endless), 0);
        long before = peakMemoryKb();
        EXPECT_EQ(load(path), c.code);
        if (!memoryIsTheSanitizers) {
            EXPECT_LT(peakMemoryKb() - before, 16 * 1024);
        }
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.lastText(),
                  std::string(c.text) + " on line " + std::to_string(c.line) + " of file " + shownPath(path) + ".");
    }
}

// The resident memory's peak (VmHWM) starts again: unlike the peak getrusage
// gives, it is then not hidden by an earlier test's larger peak.
void resetResidentPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// Every kind of long line, a pattern of tens of bytes per node among them,
// is read at a few times its size: a pattern is kept as its text until it is
// matched. What is read whole writes back the same pattern.
TEST_F(stationFile, ALongLineIsReadAtAFewTimesItsSize)
{
    constexpr size_t size = size_t{8} << 20;
    auto repeated = [](const std::string& unit) {
        std::string text;
        text.reserve(size + unit.size());
        while (text.size() < size)
            text += unit;
        return text;
    };
    auto mask = [](const char* keyword, const std::string& pattern) {
        return "MASK M\n\t" + std::string(keyword) + "\t" + pattern + "\n\tBUFFER_SIZE\t32\n\tTIMEOUT\t\t0.5\nEND\n";
    };
    struct longLine {
        const char* what;
        std::string file;
        std::string pattern;
    };
    const longLine cases[] = {
        {"digits", mask("PATTERN2", repeated("#")), repeated("#")},
        {"digits, old dialect", mask("PATTERN", repeated("#")), repeated("#")},
        {"optional digits", mask("PATTERN2", repeated("#?")), repeated("#?")},
        {"groups", mask("PATTERN2", repeated("(a)")), repeated("(a)")},
        {"sets", mask("PATTERN2", repeated("[a]")), repeated("[a]")},
        {"alternatives", mask("PATTERN2", repeated("a|") + "a"), repeated("a|") + "a"},
        {"quoted escapes", mask("PATTERN2", "\"" + repeated("\\t#") + "\""), "\"" + repeated("\\t#") + "\""},
        {"comment", "# " + repeated("c") + "\nPROGRAM P\nEND\n", ""},
        {"quoted tag", "PROGRAM \"" + repeated("t") + "\"\nEND\n", ""},
        {"blanks", "PROGRAM P\n" + repeated(" ") + "\nEND\n", ""},
    };
    for (const longLine& c : cases) {
        SCOPED_TRACE(c.what);
        emptyAll();
        std::string path = folder.path("long.stn");
        putFile(path, c.file);
        resetResidentPeak();
        long before = processStatusKb("VmRSS:");
        EXPECT_EQ(load(path), gloadError::none);
        if (!memoryIsTheSanitizers) {
            EXPECT_LT(processStatusKb("VmHWM:") - before, long{4 * size / 1024});
        }
        if (c.pattern.empty())
            continue;
        gstr written;
        station::legacyMasks().find("M")->pattern().toString(written, false);
        EXPECT_TRUE(written.view() == c.pattern);
    }
}

// What station-load (tests/tools) printed of a load in a process of its
// own: the messages shown, with whether the tables were empty and the
// resident memory the load had added as each was, the result, whether the
// tables were empty after, and the resident memory the load added at its
// highest, in KiB.
struct toolLoad {
    struct shown {
        int id;
        std::string text;
        bool tablesEmpty;
        long heldKb;
    };
    bool ended = false; // the tool ended, and printed all of it
    std::vector<shown> messages;
    int result = -1;
    bool tablesEmpty = false;
    long peakKb = -1;
};

// The tool is built beside the tests, as a build dependency of them. With
// room, the load may map that many bytes beyond what the tool held.
toolLoad loadWithTheTool(const std::string& path, size_t room = 0)
{
    std::string command = "'" + std::string(KORVEL_TEST_BINARY_DIR) + "/tools/station-load' '" + path + "'";
    if (room > 0)
        command += " " + std::to_string(room);
    toolLoad load;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out)
        return load;
    auto line = [&] {
        std::string text;
        for (int c = 0; (c = std::fgetc(out)) != EOF && c != '\n';)
            text += static_cast<char>(c);
        return text;
    };
    std::string head = line();
    for (; head.rfind("message ", 0) == 0; head = line()) {
        int id = 0;
        size_t length = 0;
        char tables[8] = {};
        long held = -1;
        std::sscanf(head.c_str(), "message %d %zu %7s %ld", &id, &length, tables, &held);
        std::string text(length, '\0');
        text.resize(std::fread(text.data(), 1, length, out));
        std::fgetc(out);
        load.messages.push_back({id, std::move(text), std::string(tables) == "empty", held});
    }
    std::sscanf(head.c_str(), "result %d", &load.result);
    load.tablesEmpty = line() == "tables empty";
    load.ended = std::sscanf(line().c_str(), "peak %ld", &load.peakKb) == 1;
    int status = ::pclose(out);
    load.ended = load.ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return load;
}
// A station whose one line names an object by a name as long as the line;
// the file is written a piece at a time, so that the test holds the name
// once.
void putNamingFile(const std::string& path, const std::string& head, const std::string& name,
                   const std::string& tail)
{
    std::ofstream out(path, std::ios::binary);
    out << head << name << tail;
}

const std::string portHead = "PORT P\n\tDEVICE_PATH\tCOM1\n\tSETTINGS\t9600, 8, NONE, 1\n\tLINE_TERM\tCR\n";
const std::string screenHead = "SCREEN S\n\tBOUNDS\t0, 0, 10, 10\n";
const std::string indicatorTail =
    "\n\t\tBOUNDS\t1, 1, 5, 5\n\t\tBLINK_STYLE\tTIMES, ITALIC, 10, LEFT, FF-00-00\n\tEND\nEND\n";
const std::string outOfMemoryMessage = "Insufficient memory to perform operation.";

// A name that no object has, in every kind of reference by name, is read
// at a few times its size, like any other long line: the line is held
// once, the name once more in each object that keeps it, and the message
// that lists it is shown once the tables are emptied and the line is gone.
// A device a port polls without defining it names its driver too, and the
// message lists the name twice.
TEST_F(stationFile, ALongUndefinedNameIsReadAtAFewTimesItsSize)
{
    if (memoryIsTheSanitizers)
        GTEST_SKIP() << "the address sanitizer's memory is measured, not the load's";
    constexpr size_t size = size_t{32} << 20;
    const std::string name(size, 'x');
    struct reference {
        const char* what;
        std::string head, tail;
        std::vector<std::string> listedAs;
        double most; // the peak, in sizes of the name
    };
    const reference cases[] = {
        {"a port's legacy device", portHead + "\tDEVICE\t", "\n\tEND\nEND\n", {"legacy device driver"}, 3.5},
        {"a device's driver", portHead + "\tG2DEVICE\tD\n\t\tDRIVER\t", "\n\tEND\nEND\n", {"device driver"}, 3.5},
        {"a linked port", portHead + "\tPORT\t", "\nEND\n", {"serial port"}, 3.5},
        {"a port's message program", portHead + "\tWAIT_FOR_DATA\tYES\n\tMESSAGE_CONTROL\n\t\tPROGRAM\t",
         "\n\tEND\nEND\n", {"SCL program"}, 3.5},
        {"a polled legacy device", portHead + "\tPOLLING_SEQUENCE\n\t\tPOLL\t", ", Read\n\tEND\nEND\n",
         {"legacy device in serial port P", "legacy device driver"}, 4.5},
        {"a polled device", "G2DRIVER G\n\tCR_TEMPLATE\tT\n\tEND\n\tCOMMAND\tC\n\t\tCR_TEMPLATE\tT\n\tEND\nEND\n" +
                                portHead + "\tPOLLING_SEQUENCE\n\t\tCOMMAND\t",
         ", G, C\n\t\tEND\n\tEND\nEND\n", {"device in serial port P"}, 3.5},
        {"a screen indicator's register", screenHead + "\tSTRING_IND\n\t\tREGISTER\t",
         indicatorTail, {"register"}, 3.5},
        {"a quoted register", screenHead + "\tSTRING_IND\n\t\tREGISTER\t\"",
         "\"" + indicatorTail, {"register"}, 3.5},
        {"a screen control's screen", screenHead + "\tCONTROL2\tSCREEN\n\t\tBOUNDS\t1, 1, 5, 5\n\t\tSCREEN\t",
         "\n\tEND\nEND\n", {"screen"}, 3.5},
        {"a parameter source", "ANALOG_REG A\n\tSOURCE\tPARAMETER\n\t\tPARAMETER\t", "\n\tEND\nEND\n",
         {"parameter"}, 3.5},
        {"a timeout source's port", "BISTATE_REG B\n\tSOURCE\tTIMEOUT\n\t\tPORT\t", "\n\tEND\nEND\n",
         {"serial port"}, 3.5},
        {"a summary's register", "ANALOG_REG A\n\tSOURCE\tSUMMARY\n\t\tREGISTER\t", "\n\tEND\nEND\n",
         {"register"}, 3.5},
        {"a request's register", "REQUEST Q\n\tOPCODE\tL\n\tTYPE\tQUERY\n\t\tDATA\tREGISTER STATUS\n\t\t\tREGISTER\t",
         "\n\t\t\tOFF_STRING\t0\n\t\t\tON_STRING\t1\n\t\tEND\n\tEND\nEND\n", {"register"}, 3.5},
        {"a request's program", "REQUEST C\n\tOPCODE\tS\n\tTYPE\tCOMMAND\n\t\tPROGRAM\n\t\t\tPROGRAM\t",
         "\n\t\tEND\n\tEND\nEND\n", {"SCL program"}, 3.5},
        {"a legacy response's mask", "DRIVER D\n\tRESPONSE\tV, ", "\nEND\n", {"legacy data mask"}, 3.5},
        {"a legacy command's response", "DRIVER D\n\tCOMMAND\tR, \"R\", ", "\nEND\n",
         {"response in legacy device driver D"}, 3.5},
        {"a device driver command's template", "G2DRIVER G\n\tCOMMAND\tC\n\t\tCR_TEMPLATE\t", "\n\tEND\nEND\n",
         {"command template in device driver G"}, 3.5},
    };
    std::string path = folder.path("long.stn");
    for (const reference& c : cases) {
        SCOPED_TRACE(c.what);
        putNamingFile(path, c.head, name, c.tail);
        std::string listed = "The following non-existent objects were referenced by other objects:\n";
        for (const std::string& what : c.listedAs)
            listed += "\n " + what + ": \"" + name + "\"";
        toolLoad load = loadWithTheTool(path);
        ASSERT_TRUE(load.ended);
        EXPECT_EQ(load.result, gloadError::undefinedObjects);
        ASSERT_EQ(load.messages.size(), 1u);
        EXPECT_EQ(load.messages[0].id, 20114);
        EXPECT_TRUE(load.messages[0].text == listed);
        // While the user reads the message, the load holds little but it.
        EXPECT_TRUE(load.messages[0].tablesEmpty);
        EXPECT_LT(load.messages[0].heldKb, static_cast<long>(1.5 * static_cast<double>(listed.size()) / 1024));
        EXPECT_LT(load.peakKb, static_cast<long>(c.most * size / 1024));
    }
}

// Under a memory limit the same station loads as far as the memory goes:
// a load that finds none for what it needs next, wherever that is, is
// refused with the message that says so, with its tables emptied, and
// the program goes on; with room for it, the name is told of as ever. The
// least rooms leave none for the stack of the thread that reads a large
// file ahead, or room for the stack alone and none for what it reads.
TEST_F(stationFile, ALoadWithoutTheMemoryItNeedsIsRefusedAndTheProgramGoesOn)
{
    if (memoryIsTheSanitizers)
        GTEST_SKIP() << "the address sanitizer's memory is measured, not the load's";
    constexpr size_t size = size_t{32} << 20;
    std::string path = folder.path("long.stn");
    putNamingFile(path, screenHead + "\tSTRING_IND\n\t\tREGISTER\t", std::string(size, 'x'), indicatorTail);
    pthread_attr_t defaults;
    size_t stack = 0;
    ASSERT_EQ(::pthread_getattr_default_np(&defaults), 0);
    ::pthread_attr_getstacksize(&defaults, &stack);
    ::pthread_attr_destroy(&defaults);
    const size_t rooms[] = {stack / 2,      stack + (size_t{512} << 10), 3 * size / 4, 5 * size / 4,
                            7 * size / 4,   9 * size / 4,                11 * size / 4, 8 * size};
    for (size_t room : rooms) {
        SCOPED_TRACE(room);
        toolLoad load = loadWithTheTool(path, room);
        ASSERT_TRUE(load.ended);
        EXPECT_TRUE(load.tablesEmpty);
        ASSERT_EQ(load.messages.size(), 1u);
        if (room < 3 * size) {
            EXPECT_EQ(load.result, gloadError::outOfMemory);
            EXPECT_EQ(load.messages[0].id, 61706);
            EXPECT_EQ(load.messages[0].text, outOfMemoryMessage);
        } else {
            EXPECT_EQ(load.result, gloadError::undefinedObjects);
            EXPECT_EQ(load.messages[0].id, 20114);
        }
    }
}

// Runs out of memory at one place a load may: the report of a line's
// position (the read), the step after a load, or the message box of a
// message.
class memoryFault final : public gloadProgress, public stationFileListener, public gmessageService {
public:
    enum place { atALine, afterTheLoad, atAMessage };

    memoryFault(place where, recordingMessages& shown, int messageId = 0)
        : where_(where), shown_(shown), messageId_(messageId)
    {
        installLoadProgress(this);
        subscribeToStationFile(*this);
        installMessageService(this);
    }
    ~memoryFault() override
    {
        installLoadProgress(nullptr);
        unsubscribeFromStationFile(*this);
        installMessageService(&shown_);
    }
    memoryFault(const memoryFault&) = delete;
    memoryFault& operator=(const memoryFault&) = delete;

    void setRange(int64_t) override {}
    int64_t setPosition(int64_t position) override
    {
        if (where_ == atALine && position > 0)
            fail();
        return position + 1;
    }
    void afterStationLoad() override
    {
        if (where_ == afterTheLoad)
            fail();
    }
    ganswer messageBox(const gstrSlice& text, gbuttons buttons, gicon icon, int promptId) override
    {
        if (where_ == atAMessage && promptId == messageId_)
            fail();
        return shown_.messageBox(text, buttons, icon, promptId);
    }
    bool enterText(gstr& text, bool withCancel) override { return shown_.enterText(text, withCancel); }
    bool warningList(const gstrSlice& text, bool question) override { return shown_.warningList(text, question); }

private:
    // Once: what the load does after it runs as it would.
    void fail()
    {
        if (failed_)
            return;
        failed_ = true;
        throw std::bad_alloc();
    }

    place where_;
    recordingMessages& shown_;
    int messageId_;
    bool failed_ = false;
};

// Wherever a load runs out of memory it is refused with the message that
// says so, and only that one: the tables read into are emptied, the open
// station of an import stays as it was with its flags, and the next load
// reads as ever.
TEST_F(stationFile, ALoadThatRunsOutOfMemoryAnywhereIsRefusedWithItsMessage)
{
    const std::string programs = "PROGRAM P\n\tTITLE\tt\nEND\nPROGRAM Q\nEND\n";
    struct fault {
        const char* what;
        memoryFault::place where;
        int messageId;
        std::string text;
        bool import;
        int loadedAfter;
    };
    const fault cases[] = {
        {"while it reads", memoryFault::atALine, 0, programs, false, gloadError::none},
        {"while an import reads", memoryFault::atALine, 0,
         "MASK M\n\tPATTERN2\t#\n\tBUFFER_SIZE\t8\n\tTIMEOUT\t1\nEND\n", true, gloadError::none},
        {"after the load", memoryFault::afterTheLoad, 0, programs, false, gloadError::none},
        {"telling of the undefined", memoryFault::atAMessage, 20114, portHead + "\tPORT\tQ\nEND\n", false,
         gloadError::undefinedObjects},
        {"telling of an error", memoryFault::atAMessage, 20103, "PROGRAM P\n\tNOSUCHFIELD\t1\nEND\n", false,
         gloadError::unknownField},
    };
    std::string path = folder.path("fault.stn");
    for (const fault& c : cases) {
        SCOPED_TRACE(c.what);
        emptyAll();
        putFile(path, c.text);
        if (c.import) {
            station::programs().define("Kept");
            stationState().open = 1;
            stationState().modified = 1;
        }
        messages.messages.clear();
        int result = 0;
        {
            memoryFault outOfMemory(c.where, messages, c.messageId);
            result = load(path, c.import, c.import);
        }
        EXPECT_EQ(result, gloadError::outOfMemory);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.lastText(), outOfMemoryMessage);
        EXPECT_EQ(messages.messages[0].promptId, 61706);
        EXPECT_EQ(messages.messages[0].icon, gicon::warning);
        EXPECT_EQ(station::programs().count(), c.import ? 1 : 0);
        EXPECT_EQ(driverLibrary::legacyMasks().count(), 0);
        EXPECT_EQ(stationState().open, c.import ? 1 : 0);
        EXPECT_EQ(stationState().modified, c.import ? 1 : 0);
        EXPECT_EQ(load(path, c.import, c.import), c.loadedAfter);
    }
}

TEST_F(stationFile, UnopenableFileAnswersOneAfterTheRetryBox)
{
    EXPECT_EQ(load(folder.path("missing.stn")), gloadError::notOpened);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].buttons, gbuttons::retryCancel);
    EXPECT_EQ(saveObjectFile(gstrSlice(folder.path("no/such/folder.stn").c_str()), false), gsaveError::notOpened);
}

TEST_F(stationFile, ReadErrorFailsTheLoadInsteadOfEndingIt)
{
    // Reading /proc/self/mem at offset 0 fails with EIO: the reader must not
    // take that for the end of an empty station.
    EXPECT_EQ(loadObjectFile("/proc/self/mem", false, false), gloadError::notOpened);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.lastText(), "An error occured accessing the file \"/proc/self/mem.\"");
    EXPECT_EQ(stationState().open, 0);
}

// A large file is read ahead on a thread of its own; a read error there
// fails the load with the same message, and what was read before it never
// loads as a station, whole or empty: the error comes at the first byte,
// after whole objects (where it looks like the end of a station) or inside
// one. A read the system had no memory for is a load without the memory.
// The child process whose reads fail reports through its exit code.
TEST_F(stationFile, AReadErrorWhileALargeFileIsReadAheadFailsTheLoad)
{
    std::string text = banner();
    size_t afterObjects = 0;
    for (int n = 0; text.size() < 2 * 1024 * 1024; ++n) {
        text += "PROGRAM P" + std::to_string(n) + "\r\n\tTITLE\t\tA program of the large station\r\nEND\r\n\r\n";
        if (afterObjects == 0 && text.size() >= 1536 * 1024)
            afterObjects = text.size();
    }
    std::string path = folder.path("large.stn");
    putFile(path, text);
    ASSERT_EQ(load(path), gloadError::none);
    emptyAll();
    struct failure {
        int error;
        int result;
        std::string message;
    };
    const failure failures[] = {
        {EIO, gloadError::notOpened, "An error occured accessing the file \"" + shownPath(path) + ".\""},
        {ENOMEM, gloadError::outOfMemory, "Insufficient memory to perform operation."},
    };
    for (const failure& f : failures) {
        for (size_t cut : {size_t{0}, afterObjects, afterObjects + 12}) {
            SCOPED_TRACE(std::to_string(cut) + " " + std::strerror(f.error));
            pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The descriptor the load will get: the lowest free one.
                int next = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                ::close(next);
                if (!cutReadsOf(next, text, cut, f.error))
                    ::_exit(2);
                int result = load(path);
                bool named = messages.messages.size() == 1 && messages.lastText() == f.message;
                ::_exit(result != f.result ? 3 : !named ? 4 : !stationIsEmpty() ? 5 : 0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 2)
                GTEST_SKIP() << "the system does not let the test make reads fail";
            EXPECT_EQ(WEXITSTATUS(status), 0)
                << "3: the load did not fail as unreadable, 4: its message was another, 5: objects loaded";
        }
    }
}

TEST_F(stationFile, LibraryNamesByTheirEnding)
{
    EXPECT_TRUE(isLibraryFileName("a/b.KDL"));
    EXPECT_TRUE(isLibraryFileName("drivers.Korvel-Drivers"));
    EXPECT_FALSE(isLibraryFileName("a.kdl.stn"));
    EXPECT_FALSE(isLibraryFileName("kdl"));
}

} // namespace
