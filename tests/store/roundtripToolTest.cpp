#include "deepFolder.h"
#include "storeFiles.h"

#include "foundation/textEncodings.h"
#include "support/model/processStatus.h"
#include "support/model/superuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string fixture(const std::string& name) { return std::string(KORVEL_TEST_DATA_DIR) + "/store/fixtures/" + name; }

// A path as a message names it: in the editor's 8-bit text, so a project
// folder whose name is not ASCII shows as the editor shows it.
std::string shownPath(const std::string& path) { return std::string(pathAsText(gstrSlice(path.c_str())).view()); }

struct toolRun {
    int exitCode;
    std::string out;
};

// The tool is built beside the tests, as a build dependency of them.
std::string toolPath() { return std::string(KORVEL_TEST_BINARY_DIR) + "/tools/station-roundtrip"; }

// With room, the tool may map that many bytes beyond what it held as the
// load began.
toolRun runTool(const std::string& in, const std::string& out, size_t room = 0)
{
    std::string tool = toolPath();
    std::string command = "'" + tool + "' '" + in + "' '" + out + "'";
    if (room > 0)
        command += " " + std::to_string(room);
    FILE* pipe = ::popen(command.c_str(), "r");
    toolRun run{-1, ""};
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, pipe))
        run.out.append(buf, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(roundtripTool, SavesWhatItLoadedOrPrintsTheLoadMessage)
{
    ASSERT_TRUE(std::filesystem::exists(toolPath())) << "station-roundtrip was not built";
    tempFolder folder;
    toolRun ok = runTool(fixture("everyType.stn"), folder.path("out.stn"));
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(fileBytes(folder.path("out.stn")), fileBytes(fixture("everyType.expected.stn")));

    toolRun library = runTool(fixture("library.kdl"), folder.path("out.kdl"));
    EXPECT_EQ(library.exitCode, 0);
    EXPECT_EQ(fileBytes(folder.path("out.kdl")), fileBytes(fixture("library.expected.kdl")));

    toolRun failed = runTool(fixture("error03-requestInLibrary.kdl"), folder.path("bad.kdl"));
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "Object type not allowed in device driver library on line 3 of file " +
                              shownPath(fixture("error03-requestInLibrary.kdl")) + ".\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path("bad.kdl")));
}

// A save the tool cannot make says why; one declined at the question about
// a second name of the file says that it was declined.
TEST(roundtripTool, FailedSavePrintsItsReasonOrThatItWasDeclined)
{
    tempFolder folder;
    toolRun missing = runTool(fixture("everyType.stn"), folder.path("gone/out.stn"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "Could not create a temporary file in " + folder.path("gone") + ": No such file or directory\n");

    putFile(folder.path("out.stn"), "old\r\n");
    ASSERT_EQ(::link(folder.path("out.stn").c_str(), folder.path("second.stn").c_str()), 0);
    toolRun declined = runTool(fixture("everyType.stn"), folder.path("out.stn"));
    EXPECT_EQ(declined.exitCode, 1);
    EXPECT_EQ(declined.out, "The save was declined.\n");
    EXPECT_EQ(fileBytes(folder.path("out.stn")), "old\r\n");
}

// A path past the system's limit saves as any other. A name ending in a
// slash writes nothing, not even the file before the slash, and the tool
// says what it says when it is given that name to open.
TEST(roundtripTool, PathPastTheLimitSavesAndATrailingSlashIsRefused)
{
    tempFolder folder;
    deepFolder deep(folder.dir().string(), 45);
    toolRun saved = runTool(fixture("everyType.stn"), deep.path() + "/out.stn");
    EXPECT_EQ(saved.exitCode, 0) << saved.out;
    EXPECT_EQ(deep.bytesOf("out.stn"), fileBytes(fixture("everyType.expected.stn")));

    std::filesystem::create_directory(folder.path("plain"));
    const std::string slashed = folder.path("plain/x.stn/");
    toolRun refused = runTool(fixture("everyType.stn"), slashed);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "The path \" " + shownPath(slashed) + "\" is not valid.\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path("plain")));
    toolRun opened = runTool(slashed, folder.path("out.stn"));
    EXPECT_EQ(opened.exitCode, 1);
    EXPECT_EQ(opened.out, refused.out);
}

// The tool saves as the editor does: a colleague's link at a folder of the
// path into a folder only root may enter leads root's save nowhere, and
// the message names the link.
TEST(roundtripTool, ColleaguesFolderLinkIsNamedAndNothingWritten)
{
    REQUIRE_ROOT("it acts as another user");
    tempFolder folder;
    const std::string rootOnly = folder.path("root-only");
    std::filesystem::create_directory(rootOnly);
    ASSERT_EQ(::chmod(rootOnly.c_str(), 0700), 0);
    putFile(rootOnly + "/st.stn", "root's own\n");
    std::filesystem::create_symlink(rootOnly, folder.path("sub"));
    ASSERT_EQ(::lchown(folder.path("sub").c_str(), 4713, 4712), 0);
    for (const char* name : {"sub/st.stn", "sub/new.stn"}) {
        toolRun refused = runTool(fixture("everyType.stn"), folder.path(name));
        EXPECT_EQ(refused.exitCode, 1) << name;
        EXPECT_EQ(refused.out, folder.path("sub") + " is a link made by another user; the station was not saved\n");
    }
    EXPECT_EQ(fileBytes(rootOnly + "/st.stn"), "root's own\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(rootOnly), std::filesystem::directory_iterator()), 1);
}

// The plant's serial port names on line 116 a port of 16 MiB that no
// object defines, and the tool keeps each message it is shown, so that
// telling of the name takes three times its size. With less room than
// that, the message of the name is refused for want of memory and the load
// tells of that instead, in memory held for it: the tool ends as a load
// refused with one of the two messages, and never by a signal, however
// little room it had, down to too little for the name itself.
TEST(roundtripTool, ALoadShortOfMemoryToTellOfAnErrorIsRefusedWithItsMessage)
{
    if (memoryIsTheSanitizers)
        GTEST_SKIP() << "the address sanitizer ends the process when an allocation fails";
    tempFolder folder;
    std::string plant = fileBytes(std::string(KORVEL_TEST_DATA_DIR) + "/ports/fixtures/plant.stn");
    const std::string link = "\n\tPORT\t\tSouth\n";
    size_t at = plant.find(link);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::count(plant.begin(), plant.begin() + static_cast<std::ptrdiff_t>(at) + 1, '\n'), 115);
    constexpr size_t size = size_t{16} << 20;
    plant.replace(at, link.size(), "\n\tPORT\t\t" + std::string(size, 'S') + "\n");
    putFile(folder.path("plant.stn"), plant);
    plant = {};
    const std::string outOfMemory = "Insufficient memory to perform operation.\n";
    const std::string undefined = "The following non-existent objects were referenced by other objects:\n";
    bool toldOfWant = false;
    bool toldOfName = false;
    for (size_t room = size / 4; room <= 5 * size; room += size / 4) {
        SCOPED_TRACE(room);
        toolRun run = runTool(folder.path("plant.stn"), folder.path("out.stn"), room);
        EXPECT_EQ(run.exitCode, 1);
        bool want = run.out == outOfMemory;
        bool name = run.out.rfind(undefined, 0) == 0 && run.out.size() > size;
        EXPECT_TRUE(want || name) << run.out.substr(0, 200);
        toldOfWant = toldOfWant || want;
        toldOfName = toldOfName || name;
    }
    EXPECT_TRUE(toldOfWant);
    EXPECT_TRUE(toldOfName);
    EXPECT_FALSE(std::filesystem::exists(folder.path("out.stn")));
}

} // namespace
