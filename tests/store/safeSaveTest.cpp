#include "store/safeSave.h"

#include "deepFolder.h"
#include "store/CObjectFile.h"
#include "store/stationFile.h"
#include "store/stationFileEvents.h"
#include "storeTestSupport.h"
#include "support/model/recordingMessages.h"
#include "support/model/superuser.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) { return std::string(KORVEL_TEST_DATA_DIR) + "/store/fixtures/" + name; }

constexpr uid_t nobody = 65534;
constexpr uid_t owner = 4711;
constexpr gid_t team = 4712;

// Whether what, run in a child with the user's ids and supplementary groups,
// returns true.
bool asUser(uid_t user, const std::vector<gid_t>& groups, const std::function<bool()>& what)
{
    pid_t child = ::fork();
    if (child == 0) {
        bool ok = ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(user) == 0 && ::setuid(user) == 0;
        ::_exit(ok && what() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr uid_t colleague = 4713;

// Runs what while the station is being written, with the path of the
// temporary file that will replace the target.
class duringTheWrite final : public stationFileListener {
public:
    duringTheWrite(const fs::path& folder, std::function<void(const std::string&)> what)
        : folder_(folder), what_(std::move(what))
    {
        subscribeToStationFile(*this);
    }
    ~duringTheWrite() override { unsubscribeFromStationFile(*this); }
    duringTheWrite(const duringTheWrite&) = delete;
    duringTheWrite& operator=(const duringTheWrite&) = delete;

    void beforeStationSave() override
    {
        for (const auto& e : fs::directory_iterator(folder_)) {
            if (e.path().filename().string().rfind("stn", 0) == 0)
                what_(e.path().string());
        }
    }

private:
    fs::path folder_;
    std::function<void(const std::string&)> what_;
};

// An access list in the form the system keeps it as an extended attribute:
// a version, then (tag, permissions, id) for each entry in the order of
// their tags.
struct aclEntry {
    uint16_t tag;
    uint16_t permissions;
    uint32_t id;
};
constexpr uint16_t ownerEntry = 0x01, userEntry = 0x02, groupEntry = 0x04, maskEntry = 0x10, otherEntry = 0x20;
constexpr uint32_t noId = 0xffffffff;

std::string accessList(std::initializer_list<aclEntry> entries)
{
    const uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    for (const aclEntry& e : entries)
        bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
    return bytes;
}

// The named extended attribute of the file, or "(none)".
std::string attribute(const std::string& path, const char* name)
{
    char value[1024];
    ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "(none)" : std::string(value, static_cast<size_t>(n));
}

// Whether the file system under path keeps the named attribute; the test
// that needs it says why it cannot run otherwise.
bool keeps(const std::string& path, const char* name, const std::string& value)
{
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0 || (errno != ENOTSUP && errno != ENOSYS);
}

// The folder for the tests' files: the system's temporary folder, unless
// its file system keeps no access lists or user attributes (a memory file
// system of an older system), then the build folder.
fs::path placeForAttributes()
{
    static const fs::path place = [] {
        tempFolder probe;
        std::string file = probe.path("probe");
        putFile(file, "");
        const std::string list = accessList({{ownerEntry, 6, noId}, {groupEntry, 4, noId}, {otherEntry, 0, noId}});
        bool keepsBoth = ::setxattr(file.c_str(), "user.probe", "", 0, 0) == 0 &&
                         ::setxattr(file.c_str(), "system.posix_acl_access", list.data(), list.size(), 0) == 0;
        return keepsBoth ? fs::temp_directory_path() : fs::path(KORVEL_TEST_BINARY_DIR);
    }();
    return place;
}

class safeSave : public emptyStation {
protected:
    void SetUp() override
    {
        emptyStation::SetUp();
        ASSERT_EQ(loadObjectFile(gstrSlice(fixture("everyType.stn").c_str()), false, false), 0);
        putFile(target, "old station\r\n");
    }

    // Files of the folder other than the target: temporary files left over.
    int strayFiles() const
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(folder.dir()))
            n += e.path() != fs::path(target);
        return n;
    }

    // The whole folder open to everyone, for savers of other ids.
    void openToAll() { ASSERT_EQ(::chmod(folder.dir().c_str(), 0777), 0); }

    // The folder shared by the team as such folders are: root's, writable
    // by the group, new files taking its group.
    void shareWithTheTeam()
    {
        ASSERT_EQ(::chown(folder.dir().c_str(), 0, team), 0);
        ASSERT_EQ(::chmod(folder.dir().c_str(), 02770), 0);
    }

    tempFolder folder{placeForAttributes()};
    std::string target = folder.path("station.stn");
    recordingMessages messages;
};

TEST_F(safeSave, ReplacesTheTargetKeepingItsPermissions)
{
    ::chmod(target.c_str(), 0640);
    stationState().modified = 1;
    gstr reason;
    ASSERT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(fileBytes(target), fileBytes(fixture("everyType.expected.stn")));
    EXPECT_EQ(strayFiles(), 0);
    EXPECT_EQ(stationState().modified, 0);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The superuser saving someone's file leaves it theirs, set-id bits
// included: otherwise its owner could no longer open it.
TEST_F(safeSave, SuperuserKeepsTheOwnerAndGroup)
{
    REQUIRE_ROOT("only the superuser may give a file away");
    ASSERT_EQ(::chmod(folder.dir().c_str(), 0755), 0);
    const std::string expected = fileBytes(fixture("everyType.expected.stn"));
    for (mode_t mode : {mode_t{0600}, mode_t{04750}}) {
        ASSERT_EQ(::chown(target.c_str(), nobody, team), 0);
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        gstr reason;
        ASSERT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason)) << reason.view();
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, nobody);
        EXPECT_EQ(st.st_gid, team);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_TRUE(asUser(nobody, {}, [&] { return fileBytes(target) == expected; })) << std::oct << mode;
    }
    EXPECT_EQ(strayFiles(), 0);
}

// A colleague in the file's group, saving in the group's shared folder,
// cannot give the file to its owner: the file becomes the colleague's, but
// keeps its group and mode, so the owner and the group read it still, and
// the save replaces it whole.
TEST_F(safeSave, GroupMemberKeepsTheGroup)
{
    REQUIRE_ROOT("it acts as other users");
    ASSERT_EQ(::chown(folder.dir().c_str(), 0, team), 0);
    ASSERT_EQ(::chmod(folder.dir().c_str(), 0770), 0);
    ASSERT_EQ(::chown(target.c_str(), owner, team), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0660), 0);
    EXPECT_TRUE(asUser(nobody, {team}, [&] {
        gstr reason;
        return saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
    }));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, team);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    const std::string expected = fileBytes(fixture("everyType.expected.stn"));
    EXPECT_TRUE(asUser(owner, {team}, [&] { return fileBytes(target) == expected; }));
    EXPECT_EQ(strayFiles(), 0);
}

// A file-size limit stops writes even for root, where a read-only folder
// would not. The child process that meets it does what the program does at
// start-up, and reports through its exit code: without that, the signal
// ends it.
TEST_F(safeSave, FullDiskLeavesTheTargetUntouched)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        ignoreFileSizeSignal();
        rlimit limit{200, 200};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        stationState().modified = 1;
        gstr reason;
        bool saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
        bool named = reason.view().find("Could not write the temporary file") == 0 &&
                     reason.view().find("File too large") != std::string_view::npos;
        ::_exit(saved ? 1 : !named ? 2 : stationState().modified != 1 ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(fileBytes(target), "old station\r\n");
    EXPECT_EQ(strayFiles(), 0);
}

// A save that runs out of memory while it writes, here as the screens
// enter their images, is refused with the message that says so: the target
// stays as it was, the temporary file goes, the station stays modified,
// and the images entered leave the station again.
TEST_F(safeSave, ASaveWithoutTheMemoryItNeedsIsRefusedAndLeavesNoTemporaryFile)
{
    struct afterTheSave final : stationFileListener {
        int heard = 0;
        void afterStationSave() override { ++heard; }
    } after;
    subscribeToStationFile(after);
    stationState().modified = 1;
    gstr reason;
    bool saved = true;
    {
        duringTheWrite outOfMemory(folder.dir(), [](const std::string&) { throw std::bad_alloc(); });
        saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
    }
    unsubscribeFromStationFile(after);
    EXPECT_FALSE(saved);
    EXPECT_EQ(reason.view(), "Insufficient memory to perform operation.");
    EXPECT_EQ(fileBytes(target), "old station\r\n");
    EXPECT_EQ(strayFiles(), 0);
    EXPECT_EQ(stationState().modified, 1);
    EXPECT_EQ(after.heard, 1);
    EXPECT_EQ(objectTypes::image().stationTable().count(), 0);
    ASSERT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(fileBytes(target), fileBytes(fixture("everyType.expected.stn")));
}

// A folder put at the path while the station is being written (after the
// checks before the save) makes the rename fail: the message gives the
// system's reason, and the temporary file goes.
TEST_F(safeSave, FailedRenameNamesTheReasonAndRemovesTheTemporaryFile)
{
    struct folderInTheWay final : stationFileListener {
        std::string path;
        void beforeStationSave() override
        {
            fs::remove(path);
            fs::create_directory(path);
            putFile(path + "/inside", "x");
        }
    } inTheWay;
    inTheWay.path = target;
    subscribeToStationFile(inTheWay);
    stationState().modified = 1;
    gstr reason;
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    unsubscribeFromStationFile(inTheWay);
    EXPECT_EQ(reason.view(), "Could not replace " + target + ": Is a directory");
    EXPECT_EQ(strayFiles(), 0);
    EXPECT_EQ(fileBytes(target + "/inside"), "x");
    EXPECT_EQ(stationState().modified, 1);
}

// Relative, absolute, chained and dangling links: the file at the end of the
// chain gets the station, every link stays, and nothing is left beside
// either.
TEST_F(safeSave, LinkedTargetIsSavedWhereTheLinkLeads)
{
    fs::create_directory(folder.path("real"));
    std::string real = folder.path("real/station.stn");
    struct caseRow {
        std::string linkTo;
        bool realExists;
    };
    for (const caseRow& c : {caseRow{"real/station.stn", true}, caseRow{real, true},
                             caseRow{folder.path("middle"), true}, caseRow{"real/station.stn", false}}) {
        fs::remove(target);
        fs::remove(folder.path("middle"));
        fs::remove(real);
        fs::create_symlink("real/station.stn", folder.path("middle"));
        fs::create_symlink(c.linkTo, target);
        if (c.realExists)
            putFile(real, "old station\r\n");
        gstr reason;
        ASSERT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason)) << reason.view();
        EXPECT_TRUE(fs::is_symlink(target)) << c.linkTo;
        EXPECT_EQ(fs::read_symlink(target), c.linkTo);
        EXPECT_EQ(fileBytes(real), fileBytes(fixture("everyType.expected.stn"))) << c.linkTo;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path("real")), fs::directory_iterator()), 1);
    }
}

// A link at the station's name, or along its chain, leads the save anywhere
// only when it is the saver's own; another user's link, be it the folder
// owner's or one in a folder nobody else may write, leads it only to that
// user's own file. A colleague's link to a file only root may write, to a
// file in a folder the colleague may not write, or to a file another member
// of the team may write, is refused with its name: link and file stay as
// they were, and so does the modified flag.
TEST_F(safeSave, LinkIsFollowedOnlyWhereItsOwnerIsTrusted)
{
    REQUIRE_ROOT("it acts as other users");
    tempFolder elsewhere;
    ASSERT_EQ(::chmod(elsewhere.dir().c_str(), 0777), 0);
    std::string rootOnly = elsewhere.path("root-only");
    std::string shared = elsewhere.path("shared.stn");
    std::string colleagues = elsewhere.path("colleagues.stn");
    fs::create_directory(elsewhere.path("closed"));
    ASSERT_EQ(::chmod(elsewhere.path("closed").c_str(), 0755), 0);
    std::string closed = elsewhere.path("closed/station.stn");
    const std::string refusal = " is a link made by another user; the station was not saved";
    const std::string expected = fileBytes(fixture("everyType.expected.stn"));
    struct caseRow {
        const char* what;
        uid_t saver;
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        const std::string& linkTo;
        bool followed;
    };
    for (const caseRow& c : {caseRow{"colleague's link to a root-only file", 0, colleague, 0, 02770, rootOnly, false},
                             caseRow{"colleague's link out of the colleague's reach", 0, colleague, 0, 02770, closed,
                                     false},
                             caseRow{"colleague's link in a sticky folder", 0, colleague, 0, 01777, rootOnly, false},
                             caseRow{"colleague's link, saved by another member", owner, colleague, 0, 02770, shared,
                                     false},
                             caseRow{"the saver's own link", colleague, colleague, 0, 02770, shared, true},
                             caseRow{"the folder owner's link", 0, owner, owner, 02770, rootOnly, false},
                             caseRow{"a link in a folder only its owner may write", 0, colleague, owner, 0755,
                                     rootOnly, false},
                             caseRow{"colleague's link to the colleague's own station", 0, colleague, owner, 0755,
                                     colleagues, true}}) {
        SCOPED_TRACE(c.what);
        putFile(rootOnly, "root's own\n");
        ASSERT_EQ(::chmod(rootOnly.c_str(), 0600), 0);
        putFile(closed, "closed\n");
        putFile(shared, "shared\n");
        ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
        putFile(colleagues, "the colleague's\n");
        ASSERT_EQ(::chown(colleagues.c_str(), colleague, team), 0);
        const std::string before = fileBytes(c.linkTo);
        fs::remove(target);
        ASSERT_EQ(::chown(folder.dir().c_str(), c.folderOwner, team), 0);
        ASSERT_EQ(::chmod(folder.dir().c_str(), c.folderMode), 0);
        fs::create_symlink(c.linkTo, target);
        ASSERT_EQ(::lchown(target.c_str(), c.linkOwner, team), 0);
        auto save = [&] {
            stationState().modified = 1;
            gstr reason;
            bool saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
            return saved == c.followed && (saved || reason.view() == target + refusal) &&
                   stationState().modified == (saved ? 0 : 1);
        };
        EXPECT_TRUE(c.saver == 0 ? save() : asUser(c.saver, {team}, save));
        EXPECT_EQ(fs::read_symlink(target), c.linkTo);
        EXPECT_EQ(fileBytes(c.linkTo), c.followed ? expected : before);
        EXPECT_EQ(strayFiles(), 0);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.dir()), fs::directory_iterator()), 4);
}

// A chain is followed as far as its links are trusted: root's own link at
// the name that leads to a colleague's link in the team's folder stops at
// that link, which the message names.
TEST_F(safeSave, ChainThroughAColleaguesLinkIsRefusedAtThatLink)
{
    REQUIRE_ROOT("it acts as other users");
    shareWithTheTeam();
    tempFolder elsewhere;
    std::string other = elsewhere.path("root-only");
    putFile(other, "root's own\n");
    std::string middle = folder.path("middle");
    fs::create_symlink(other, middle);
    ASSERT_EQ(::lchown(middle.c_str(), colleague, team), 0);
    fs::remove(target);
    fs::create_symlink("middle", target);
    stationState().modified = 1;
    gstr reason;
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(reason.view(), middle + " is a link made by another user; the station was not saved");
    EXPECT_EQ(fileBytes(other), "root's own\n");
    EXPECT_EQ(fs::read_symlink(target), "middle");
    EXPECT_EQ(stationState().modified, 1);
}

// What a folder holds, as far as a save could change it: each entry, links
// not followed, with its owner, its mode and its bytes or its link's text.
std::map<std::string, std::string> contents(const fs::path& top)
{
    std::map<std::string, std::string> seen;
    for (const auto& e : fs::recursive_directory_iterator(top)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::string what = std::to_string(st.st_uid) + " " + std::to_string(st.st_mode);
        if (S_ISLNK(st.st_mode))
            what += " -> " + fs::read_symlink(e.path()).string();
        else if (S_ISREG(st.st_mode))
            what += " " + fileBytes(e.path().string());
        seen[e.path().string()] = what;
    }
    return seen;
}

// Root saves the station through a link in a folder a colleague may write:
// a link at a folder of the path, at the name, or a chain of root's own
// link at the name through a link at a folder. Root's links lead anywhere;
// the colleague's, and the folder owner's, lead only to their maker's own
// station (or into a folder of their maker's, for a new one). Whatever is
// refused names the link that stopped it, and nothing but the station ever
// changes.
TEST_F(safeSave, OthersLinksLeadTheSaveOnlyToTheirMakersFiles)
{
    REQUIRE_ROOT("it acts as other users");
    enum class place { folder, name, chain };
    enum class goal { makersOwn, othersFile, rootOnlyNew, rootOnlyFile };
    const std::string expected = fileBytes(fixture("everyType.expected.stn"));
    for (place at : {place::folder, place::name, place::chain}) {
        for (uid_t maker : {uid_t{0}, colleague, owner}) {
            for (goal to : {goal::makersOwn, goal::othersFile, goal::rootOnlyNew, goal::rootOnlyFile}) {
                SCOPED_TRACE(testing::Message() << "place " << static_cast<int>(at) << ", maker " << maker
                                                << ", goal " << static_cast<int>(to));
                tempFolder area;
                ASSERT_EQ(::chmod(area.dir().c_str(), 0755), 0);
                const std::string shared = area.path("shared");
                fs::create_directory(shared);
                ASSERT_EQ(::chown(shared.c_str(), owner, team), 0);
                ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
                const uid_t goalOwner = to == goal::makersOwn ? maker : to == goal::othersFile ? nobody : 0;
                const std::string goalFolder = area.path("goal");
                fs::create_directory(goalFolder);
                ASSERT_EQ(::chown(goalFolder.c_str(), goalOwner, team), 0);
                ASSERT_EQ(::chmod(goalFolder.c_str(), goalOwner == 0 ? 0700 : 0755), 0);
                const std::string station = goalFolder + "/st.stn";
                if (to != goal::rootOnlyNew) {
                    putFile(station, "old station\r\n");
                    ASSERT_EQ(::chown(station.c_str(), goalOwner, team), 0);
                    ASSERT_EQ(::chmod(station.c_str(), goalOwner == 0 ? 0600 : 0644), 0);
                }
                auto link = [&](const std::string& to, const std::string& name, uid_t by) {
                    fs::create_symlink(to, shared + "/" + name);
                    ASSERT_EQ(::lchown((shared + "/" + name).c_str(), by, team), 0);
                };
                std::string named = shared + "/st.stn";
                std::string stoppedAt = shared + (at == place::chain ? "/via" : at == place::folder ? "/sub" : "/st.stn");
                if (at == place::folder) {
                    link(goalFolder, "sub", maker);
                    named = shared + "/sub/st.stn";
                } else if (at == place::name) {
                    link(station, "st.stn", maker);
                } else {
                    link(goalFolder, "via", maker);
                    link("via/st.stn", "st.stn", 0);
                }
                const auto before = contents(area.dir());
                const bool followed = maker == 0 || to == goal::makersOwn;
                stationState().modified = 1;
                gstr reason;
                EXPECT_EQ(saveObjectFileSafely(gstrSlice(named.c_str()), false, reason), followed) << reason.view();
                EXPECT_EQ(reason.view(), followed ? "" : stoppedAt + " is a link made by another user; the "
                                                                     "station was not saved");
                EXPECT_EQ(stationState().modified, followed ? 0 : 1);
                auto after = contents(area.dir());
                if (followed) {
                    EXPECT_EQ(fileBytes(station), expected);
                    after.erase(station);
                }
                auto unchanged = before;
                unchanged.erase(station);
                if (!followed && to != goal::rootOnlyNew)
                    unchanged[station] = before.at(station);
                EXPECT_EQ(after, unchanged);
            }
        }
    }
}

// A colleague who may write the team's folder swaps the station's folder
// with a link of his to a folder only root may enter, again and again,
// while root saves into it: each save goes into the station's own folder,
// wherever it is now, or is refused, and the root-only folder is never
// touched.
TEST_F(safeSave, FolderSwappedForALinkDuringTheSaveLeadsNowhereElse)
{
    REQUIRE_ROOT("it acts as other users");
    shareWithTheTeam();
    tempFolder elsewhere;
    const std::string rootOnly = elsewhere.path("root-only");
    fs::create_directory(rootOnly);
    ASSERT_EQ(::chmod(rootOnly.c_str(), 0700), 0);
    putFile(rootOnly + "/st.stn", "root's own\n");
    ASSERT_EQ(::chmod((rootOnly + "/st.stn").c_str(), 0600), 0);
    const auto untouched = contents(elsewhere.dir());
    const std::string sub = folder.path("sub");
    const std::string decoy = folder.path("decoy");
    fs::create_directory(sub);
    ASSERT_EQ(::chown(sub.c_str(), 0, team), 0);
    ASSERT_EQ(::chmod(sub.c_str(), 02770), 0);
    putFile(sub + "/st.stn", "old station\r\n");
    fs::create_symlink(rootOnly, decoy);
    ASSERT_EQ(::lchown(decoy.c_str(), colleague, team), 0);
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t swapper = ::fork();
    if (swapper == 0) {
        const gid_t groups[] = {team};
        if (::setgroups(1, groups) != 0 || ::setgid(colleague) != 0 || ::setuid(colleague) != 0)
            ::_exit(1);
        for (bool told = false;; told = true) {
            if (::renameat2(AT_FDCWD, sub.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE) != 0)
                ::_exit(1);
            if (!told)
                (void)!::write(started[1], "s", 1);
        }
    }
    char byte = 0;
    ASSERT_EQ(::read(started[0], &byte, 1), 1);
    const std::string named = sub + "/st.stn";
    int saved = 0;
    for (int round = 0; round < 20; ++round) {
        stationState().modified = 1;
        gstr reason;
        saved += saveObjectFileSafely(gstrSlice(named.c_str()), false, reason);
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    ::close(started[0]);
    ::close(started[1]);
    EXPECT_EQ(contents(elsewhere.dir()), untouched);
    const std::string real = fs::is_symlink(sub) ? decoy : sub;
    EXPECT_EQ(std::distance(fs::directory_iterator(real), fs::directory_iterator()), 1);
    EXPECT_EQ(fileBytes(real + "/st.stn"), saved > 0 ? fileBytes(fixture("everyType.expected.stn")) : "old station\r\n");
}

// In a sticky folder everyone may write, a colleague made the station's
// name first: root's save is refused with the reason, and the file stays
// the colleague's as it was, where a save would have handed the colleague
// root's station. Once the file is root's, it saves.
TEST_F(safeSave, OtherUsersFileInAStickyFolderIsNotTakenOver)
{
    REQUIRE_ROOT("it acts as other users");
    ASSERT_EQ(::chmod(folder.dir().c_str(), 01777), 0);
    ASSERT_EQ(::chown(target.c_str(), colleague, team), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    stationState().modified = 1;
    gstr reason;
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(reason.view(),
              target + " belongs to another user in a folder others may write; the station was not saved");
    EXPECT_EQ(stationState().modified, 1);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, colleague);
    EXPECT_EQ(fileBytes(target), "old station\r\n");
    EXPECT_EQ(strayFiles(), 0);

    ASSERT_EQ(::chown(target.c_str(), 0, 0), 0);
    EXPECT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason)) << reason.view();
    EXPECT_EQ(fileBytes(target), fileBytes(fixture("everyType.expected.stn")));
}

// Root could write it, but a file nobody may write stays as it is; the
// message names it and says why.
TEST_F(safeSave, ReadOnlyTargetIsNamedWithTheReason)
{
    ::chmod(target.c_str(), 0444);
    stationState().modified = 1;
    gstr reason;
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(reason.view(), "Could not write " + target + ": Permission denied");
    EXPECT_EQ(fileBytes(target), "old station\r\n");
    EXPECT_EQ(strayFiles(), 0);
    EXPECT_EQ(stationState().modified, 1);
}

// What is at the path and is not a regular file stays what it is: a pipe,
// a device node (made here, so that no real one is at stake), each also
// behind a link, a folder, and a loop of links.
TEST_F(safeSave, TargetThatIsNotARegularFileIsRefused)
{
    std::string pipe = folder.path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string device = folder.path("null");
    bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    std::string inner = folder.path("folder");
    fs::create_directory(inner);
    fs::create_symlink("loopB", folder.path("loopA"));
    fs::create_symlink("loopA", folder.path("loopB"));
    fs::create_symlink("pipe", folder.path("toPipe"));
    fs::create_symlink(device, folder.path("toDevice"));
    struct caseRow {
        std::string path;
        std::string reason;
        bool needsDevice;
    };
    const std::string notRegular = ": Not a regular file";
    const std::string loop = ": Too many levels of symbolic links";
    for (const caseRow& c : {caseRow{pipe, "Could not replace " + pipe + notRegular, false},
                             caseRow{folder.path("toPipe"), "Could not replace " + pipe + notRegular, false},
                             caseRow{device, "Could not replace " + device + notRegular, true},
                             caseRow{folder.path("toDevice"), "Could not replace " + device + notRegular, true},
                             caseRow{inner, "Could not replace " + inner + ": Is a directory", false},
                             caseRow{folder.path("loopA"), "Could not replace " + folder.path("loopA") + loop, false}}) {
        if (c.needsDevice && !haveDevice)
            continue;
        stationState().modified = 1;
        gstr reason;
        EXPECT_FALSE(saveObjectFileSafely(gstrSlice(c.path.c_str()), false, reason)) << c.path;
        EXPECT_EQ(reason.view(), c.reason);
        EXPECT_EQ(stationState().modified, 1);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(!haveDevice || fs::is_character_file(device));
    EXPECT_EQ(fs::read_symlink(folder.path("loopA")), "loopB");
    EXPECT_EQ(fs::read_symlink(folder.path("loopB")), "loopA");
    EXPECT_TRUE(fs::is_empty(inner));
    EXPECT_EQ(strayFiles(), haveDevice ? 7 : 6);
}

TEST_F(safeSave, MissingFolderIsReported)
{
    gstr reason;
    std::string missing = folder.path("gone/station.stn");
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(missing.c_str()), false, reason));
    EXPECT_EQ(reason.view(), "Could not create a temporary file in " + folder.path("gone") +
                                 ": No such file or directory");
    EXPECT_EQ(strayFiles(), 0);
}

// Every step works from held folders: a station whose folder's path is past
// the system's limit saves, over a file as into a new one, and leaves
// nothing beside it; moved while it is written, it is not saved, and the
// message says so. Only a name longer than a folder may hold, of the
// station or of a folder on its way, cannot be saved, and the message says
// that it is too long.
TEST_F(safeSave, PathPastTheSystemsLimitSavesAndANameTooLongSaysSo)
{
    deepFolder deep(folder.dir().string(), 45);
    const std::string named = deep.path() + "/station.stn";
    ASSERT_GT(named.size(), size_t{PATH_MAX});
    const std::string expected = fileBytes(fixture("everyType.expected.stn"));
    for (int save = 0; save < 2; ++save) {
        stationState().modified = 1;
        gstr reason;
        EXPECT_TRUE(saveObjectFileSafely(gstrSlice(named.c_str()), false, reason)) << reason.view();
        EXPECT_EQ(deep.bytesOf("station.stn"), expected);
        EXPECT_EQ(deep.entries(), std::vector<std::string>{"station.stn"});
        EXPECT_EQ(stationState().modified, 0);
    }

    // Moved by a folder near the top of its path or by its own.
    const std::string top = folder.path(deep.folderName());
    const std::string moved = folder.path("moved");
    const std::pair<std::function<void()>, std::function<void()>> moves[] = {
        {[&] { fs::rename(top, moved); }, [&] { fs::rename(moved, top); }},
        {[&] { deep.renameDeepest(deep.folderName(), "moved"); },
         [&] { deep.renameDeepest("moved", deep.folderName()); }},
    };
    struct moveDuringTheWrite final : stationFileListener {
        std::function<void()> move;
        void beforeStationSave() override { move(); }
    } during;
    subscribeToStationFile(during);
    gstr reason;
    for (const auto& [move, back] : moves) {
        during.move = move;
        stationState().modified = 1;
        EXPECT_FALSE(saveObjectFileSafely(gstrSlice(named.c_str()), false, reason));
        back();
        EXPECT_EQ(reason.view(), "Could not replace " + named + ": its folder was moved or replaced while the "
                                                                "station was written");
        EXPECT_EQ(deep.entries(), std::vector<std::string>{"station.stn"});
        EXPECT_EQ(stationState().modified, 1);
    }
    unsubscribeFromStationFile(during);

    const std::string longName = deep.path() + "/" + std::string(300, 'n') + ".stn";
    const std::string longFolder = folder.path(std::string(300, 'd'));
    for (const auto& [path, message] :
         {std::pair{longName, "Could not create " + longName},
          std::pair{longFolder + "/station.stn", "Could not create a temporary file in " + longFolder}}) {
        EXPECT_FALSE(saveObjectFileSafely(gstrSlice(path.c_str()), false, reason));
        EXPECT_EQ(reason.view(), message + ": File name too long");
        EXPECT_EQ(stationState().modified, 1);
    }
    EXPECT_EQ(deep.entries(), std::vector<std::string>{"station.stn"});
}

// A name that ends in a slash (or in "/.") names a folder: saving to it
// writes nothing, not even the file before the slash, and says what
// opening the same name says.
TEST_F(safeSave, NameEndingInASlashIsRefusedAsOpeningRefusesIt)
{
    fs::create_directory(folder.path("plain"));
    for (const std::string& named : {folder.path("plain/x.stn/"), folder.path("plain/x.stn/."), target + "/",
                                     target + "/.", folder.path("plain//x.stn//")}) {
        SCOPED_TRACE(named);
        messages.messages.clear();
        CObjectFile opened;
        EXPECT_EQ(opened.open(gstrSlice(named.c_str()), CObjectFile::modeRead, false), 0);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.lastText(), "The path \" " + named + "\" is not valid.");

        stationState().modified = 1;
        gstr reason;
        EXPECT_FALSE(saveObjectFileSafely(gstrSlice(named.c_str()), false, reason));
        EXPECT_EQ(reason.view(), messages.lastText());
        EXPECT_EQ(stationState().modified, 1);
        EXPECT_TRUE(fs::is_empty(folder.path("plain")));
        EXPECT_EQ(fileBytes(target), "old station\r\n");
        EXPECT_EQ(strayFiles(), 1);
    }
}

int openDescriptors()
{
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Saves, and saves that fail at each of their steps, leave no descriptor
// open behind them.
TEST_F(safeSave, SavesLeaveNoDescriptorOpen)
{
    deepFolder deep(folder.dir().string(), 45);
    const std::string deepTarget = deep.path() + "/station.stn";
    std::string pipe = folder.path("pipe.stn");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string readOnly = folder.path("readOnly.stn");
    putFile(readOnly, "kept\r\n");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::string linked = folder.path("linked.stn");
    putFile(linked, "old\r\n");
    ASSERT_EQ(::link(linked.c_str(), folder.path("second.stn").c_str()), 0);
    gstr reason;
    // The first save opens what the process keeps for every save after it.
    ASSERT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason)) << reason.view();
    const int before = openDescriptors();
    for (int i = 0; i < 100; ++i) {
        const std::string& named = i % 2 ? target : deepTarget;
        ASSERT_TRUE(saveObjectFileSafely(gstrSlice(named.c_str()), false, reason)) << reason.view();
    }
    EXPECT_EQ(openDescriptors(), before);

    const std::string colleagues = folder.path("colleague.stn");
    struct failingStep {
        const char* what;
        std::string named;
        std::function<void()> duringTheWrite;
        std::function<void()> afterwards;
    };
    const failingStep steps[] = {
        {"no folder", folder.path("gone/station.stn"), {}, {}},
        {"a name ending in a slash", target + "/", {}, {}},
        {"a name too long", deep.path() + "/" + std::string(300, 'n'), {}, {}},
        {"a pipe at the name", pipe, {}, {}},
        {"a read-only station", readOnly, {}, {}},
        {"a second name declined", linked, {}, {}},
        {"the folder moved during the write", deepTarget, [&] { deep.renameDeepest(deep.folderName(), "moved"); },
         [&] { deep.renameDeepest("moved", deep.folderName()); }},
        {"a folder put at the name during the write", target,
         [&] {
             fs::remove(target);
             fs::create_directory(target);
         },
         [&] { fs::remove(target); }},
        {"the name taken after the rename", target,
         [&] {
             setSaveRenameHook([&](const std::string&) {
                 putFile(colleagues, "the colleague's\r\n");
                 fs::rename(colleagues, target);
             });
         },
         [&] { setSaveRenameHook(nullptr); }},
    };
    struct hook final : stationFileListener {
        std::function<void()> what;
        void beforeStationSave() override
        {
            if (what)
                what();
        }
    } during;
    subscribeToStationFile(during);
    for (int i = 0; i < 100; ++i) {
        const failingStep& step = steps[i % std::size(steps)];
        during.what = step.duringTheWrite;
        EXPECT_FALSE(saveObjectFileSafely(gstrSlice(step.named.c_str()), false, reason)) << step.what;
        if (step.afterwards)
            step.afterwards();
    }
    unsubscribeFromStationFile(during);
    EXPECT_EQ(openDescriptors(), before);
}

// A colleague who may write the shared folder puts a link to another file
// in the temporary file's place while root writes the station: the save
// writes only the file it made, and replaces the station with nothing else.
TEST_F(safeSave, TemporaryFileSwappedForALinkIsNeitherWrittenNorRenamed)
{
    REQUIRE_ROOT("it acts as other users");
    shareWithTheTeam();
    tempFolder elsewhere;
    std::string other = elsewhere.path("root-only");
    putFile(other, "root's own\n");
    ASSERT_EQ(::chmod(other.c_str(), 0600), 0);
    bool swapped = false;
    duringTheWrite swap(folder.dir(), [&](const std::string& temporary) {
        swapped = asUser(nobody, {team}, [&] {
            return ::unlink(temporary.c_str()) == 0 && ::symlink(other.c_str(), temporary.c_str()) == 0;
        });
    });
    stationState().modified = 1;
    gstr reason;
    bool saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
    ASSERT_TRUE(swapped);
    EXPECT_FALSE(saved);
    EXPECT_NE(reason.view().find("Could not replace " + target + ": the temporary file "), std::string_view::npos)
        << reason.view();
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(fileBytes(target), "old station\r\n");
    EXPECT_EQ(fileBytes(other), "root's own\n");
    EXPECT_EQ(stationState().modified, 1);
}

// While the station is written, the temporary file already has the
// station's owner, group and mode: a member of the saver's own group, who
// may not read the station, may not open it either.
TEST_F(safeSave, TemporaryFileIsNoMoreOpenThanTheStationWhileWritten)
{
    REQUIRE_ROOT("it acts as other users");
    ASSERT_EQ(::chmod(folder.dir().c_str(), 0755), 0);
    ASSERT_EQ(::chown(target.c_str(), owner, team), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    int checked = 0;
    duringTheWrite look(folder.dir(), [&](const std::string& temporary) {
        ++checked;
        struct stat st {};
        ASSERT_EQ(::lstat(temporary.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, team);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_FALSE(asUser(nobody, {::getegid()}, [&] { return ::open(temporary.c_str(), O_RDONLY) >= 0; }));
    });
    gstr reason;
    EXPECT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason)) << reason.view();
    EXPECT_EQ(checked, 1);
}

// A station shared through an access list keeps it, whether its owner or
// root saves it. The colleague the list lets write cannot save it without
// making it theirs and taking it from its owner: the save is refused and
// the station stays as it was.
TEST_F(safeSave, AccessListIsKeptOrTheSaveRefused)
{
    REQUIRE_ROOT("it acts as other users");
    const std::string list = accessList({{ownerEntry, 6, noId}, {userEntry, 6, colleague}, {groupEntry, 4, noId},
                                         {maskEntry, 6, noId}, {otherEntry, 0, noId}});
    const char* name = "system.posix_acl_access";
    if (!keeps(target, name, list))
        GTEST_SKIP() << "the file system under " << folder.dir() << " keeps no access lists";
    openToAll();
    const std::string expected = fileBytes(fixture("everyType.expected.stn"));
    const std::string refusal =
        "Could not keep the access list of " + target + ": the saved file could not be given the file's owner and group";
    struct caseRow {
        uid_t saver;
        bool saved;
    };
    for (const caseRow& c : {caseRow{owner, true}, caseRow{0, true}, caseRow{colleague, false}}) {
        SCOPED_TRACE(c.saver);
        putFile(target, "old station\r\n");
        ASSERT_EQ(::chown(target.c_str(), owner, team), 0);
        ASSERT_EQ(::setxattr(target.c_str(), name, list.data(), list.size(), 0), 0);
        // A save by another user runs in a child, which answers whether
        // the save did as expected and gave the reason.
        auto save = [&] {
            gstr reason;
            bool saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
            return saved == c.saved && (saved || reason.view() == refusal);
        };
        EXPECT_TRUE(c.saver == 0 ? save() : asUser(c.saver, {team}, save));
        EXPECT_EQ(attribute(target, name), list);
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, owner);
        EXPECT_EQ(st.st_gid, team);
        EXPECT_EQ(st.st_mode & 0777, 0660u);
        EXPECT_EQ(fileBytes(target), c.saved ? expected : "old station\r\n");
        EXPECT_TRUE(asUser(colleague, {}, [&] { return !fileBytes(target).empty(); }));
        EXPECT_EQ(strayFiles(), 0);
    }
}

// The user's extended attributes go with the station; none is added.
TEST_F(safeSave, UserAttributesAreKept)
{
    if (!keeps(target, "user.origin", "plant 4"))
        GTEST_SKIP() << "the file system under " << folder.dir() << " keeps no user attributes";
    ASSERT_EQ(::setxattr(target.c_str(), "user.empty", "", 0, 0), 0);
    gstr reason;
    ASSERT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason)) << reason.view();
    EXPECT_EQ(attribute(target, "user.origin"), "plant 4");
    EXPECT_EQ(attribute(target, "user.empty"), "");
    char names[256];
    EXPECT_EQ(::listxattr(target.c_str(), names, sizeof names), ssize_t{sizeof "user.origin" + sizeof "user.empty"});
    EXPECT_TRUE(messages.messages.empty());
    REQUIRE_ROOT("a colleague of the group saves it");
    // A colleague of the group who may write the station but not read it
    // cannot read its attributes either: the save goes ahead and names them.
    shareWithTheTeam();
    ASSERT_EQ(::chown(target.c_str(), owner, team), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0620), 0);
    EXPECT_TRUE(asUser(nobody, {team}, [&] {
        messages.messages.clear();
        gstr saveReason;
        return saveObjectFileSafely(gstrSlice(target.c_str()), false, saveReason) && messages.messages.size() == 1 &&
               messages.lastText() == "\"" + target +
                                          "\" was saved without these extended attributes, which could not be "
                                          "kept:\nuser.empty\nuser.origin";
    }));
}

// Root keeps every kind of extended attribute it may set, the trusted and
// security ones too, file capabilities included, which a write clears; the
// owner keeps the user's. Neither is told of a loss. A kind the file system
// under the test keeps none of is left out, and said so.
TEST_F(safeSave, AttributesTheSaverMaySetAreKept)
{
    REQUIRE_ROOT("it acts as other users");
    // No capabilities, in the form the system keeps them (version 2).
    const std::string capabilities = std::string("\x01\x00\x00\x02", 4) + std::string(16, '\0');
    struct attributeRow {
        const char* name;
        std::string value;
        bool ownerKeepsIt;
    };
    std::vector<attributeRow> rows;
    for (const attributeRow& a : {attributeRow{"user.origin", "plant 4", true},
                                  attributeRow{"trusted.origin", "line 2", false},
                                  attributeRow{"security.origin", "checked", false},
                                  attributeRow{"security.capability", capabilities, false}}) {
        if (keeps(target, a.name, a.value))
            rows.push_back(a);
        else
            std::cout << "not checked: the file system under " << folder.dir() << " keeps no " << a.name << "\n";
    }
    openToAll();
    for (uid_t saver : {uid_t{0}, owner}) {
        SCOPED_TRACE(saver);
        putFile(target, "old station\r\n");
        ASSERT_EQ(::chown(target.c_str(), owner, team), 0);
        for (const attributeRow& a : rows)
            ASSERT_EQ(::setxattr(target.c_str(), a.name, a.value.data(), a.value.size(), 0), 0) << a.name;
        auto save = [&] {
            messages.messages.clear();
            gstr reason;
            return saveObjectFileSafely(gstrSlice(target.c_str()), false, reason) && messages.messages.empty();
        };
        EXPECT_TRUE(saver == 0 ? save() : asUser(saver, {team}, save));
        EXPECT_EQ(fileBytes(target), fileBytes(fixture("everyType.expected.stn")));
        for (const attributeRow& a : rows) {
            if (saver == 0 || a.ownerKeepsIt) {
                EXPECT_EQ(attribute(target, a.name), a.value) << a.name;
            }
        }
    }
}

// Whether the folder could be made append-only (or back); the test that
// needs it says why it cannot run otherwise.
bool makeAppendOnly(const fs::path& folder, bool appendOnly)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = appendOnly ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        ::close(fd);
    return done;
}

// In an append-only folder a file may be made but neither renamed nor
// removed: the save is refused before it makes one. A folder made so while
// the station is written keeps the temporary file, and the message names it.
TEST_F(safeSave, AppendOnlyFolderIsRefusedOrTheTemporaryFileNamed)
{
    if (!makeAppendOnly(folder.dir(), true))
        GTEST_SKIP() << "the folder " << folder.dir() << " cannot be made append-only here";
    struct backAtTheEnd {
        const fs::path& folder;
        ~backAtTheEnd() { makeAppendOnly(folder, false); }
    } back{folder.dir()};
    stationState().modified = 1;
    gstr reason;
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(reason.view(), "Could not replace " + target + ": the folder " + folder.dir().string() + " is append-only");
    EXPECT_EQ(strayFiles(), 0);
    EXPECT_EQ(stationState().modified, 1);

    ASSERT_TRUE(makeAppendOnly(folder.dir(), false));
    std::string left;
    duringTheWrite meanwhile(folder.dir(), [&](const std::string& temporary) {
        left = temporary;
        makeAppendOnly(folder.dir(), true);
    });
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(reason.view(), "Could not replace " + target + ": Operation not permitted; the temporary file " + left +
                                 " could not be removed: Operation not permitted");
    EXPECT_EQ(fileBytes(target), "old station\r\n");
    EXPECT_EQ(stationState().modified, 1);
}

// The folder renamed while the station is written: the save no longer
// knows where its path leads, so it replaces nothing, and the temporary
// file goes from the folder, wherever the folder is now.
TEST_F(safeSave, FolderMovedDuringTheSaveKeepsNothingOfIt)
{
    const fs::path moved = folder.dir().string() + "-moved";
    struct backAtTheEnd {
        const fs::path& from;
        const fs::path& to;
        ~backAtTheEnd()
        {
            if (fs::exists(from))
                fs::rename(from, to);
        }
    } back{moved, folder.dir()};
    duringTheWrite move(folder.dir(), [&](const std::string&) { fs::rename(folder.dir(), moved); });
    stationState().modified = 1;
    gstr reason;
    EXPECT_FALSE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_EQ(reason.view(), "Could not replace " + target + ": its folder was moved or replaced while the station "
                                                             "was written");
    EXPECT_EQ(std::distance(fs::directory_iterator(moved), fs::directory_iterator()), 1);
    EXPECT_EQ(fileBytes((moved / "station.stn").string()), "old station\r\n");
    EXPECT_EQ(stationState().modified, 1);
}

// A colleague puts another file at the station's name just after the save
// renamed the station there: the save says that the path no longer leads to
// the station, which stays modified, to be saved under another name.
TEST_F(safeSave, NameTakenAfterTheRenameIsReportedAsLost)
{
    std::string colleagues = folder.path("colleague.stn");
    setSaveRenameHook([&](const std::string& path) {
        putFile(colleagues, "the colleague's\r\n");
        fs::rename(colleagues, path);
    });
    stationState().modified = 1;
    gstr reason;
    failedSave failure = failedSave::leftAsItWas;
    bool saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason, &failure);
    setSaveRenameHook(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_EQ(failure, failedSave::pathLost);
    EXPECT_EQ(reason.view(), "Could not replace " + target + ": another file took the place of the saved station");
    EXPECT_EQ(fileBytes(target), "the colleague's\r\n");
    EXPECT_EQ(strayFiles(), 0);
    EXPECT_EQ(stationState().modified, 1);
}

// Reading the mask that new files get sets it for a moment: saves to a new
// name and over a file leave it as they found it.
TEST_F(safeSave, ProcessUmaskIsLeftAsItWas)
{
    auto currentMask = [] {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    };
    mode_t before = ::umask(027);
    for (const std::string& path : {folder.path("new.stn"), target}) {
        gstr reason;
        ASSERT_TRUE(saveObjectFileSafely(gstrSlice(path.c_str()), false, reason)) << reason.view();
        EXPECT_EQ(currentMask(), mode_t{027}) << path;
    }
    struct stat st {};
    ASSERT_EQ(::stat(folder.path("new.stn").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    ::umask(before);
}

// A folder its owner may write but not list still takes the owner's saves.
TEST_F(safeSave, FolderThatCannotBeListedIsSavedInto)
{
    REQUIRE_ROOT("it acts as another user, whom the folder's mode binds");
    ASSERT_EQ(::chown(folder.dir().c_str(), owner, team), 0);
    ASSERT_EQ(::chown(target.c_str(), owner, team), 0);
    ASSERT_EQ(::chmod(folder.dir().c_str(), 0300), 0);
    EXPECT_TRUE(asUser(owner, {team}, [&] {
        gstr reason;
        return saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
    }));
    EXPECT_EQ(fileBytes(target), fileBytes(fixture("everyType.expected.stn")));
    EXPECT_EQ(strayFiles(), 0);
}

// A station with a second name: the save asks first, since that name keeps
// the old station. No leaves both as they were and shows nothing more.
TEST_F(safeSave, HardLinkedStationIsSavedOnlyWhenTheUserAgrees)
{
    std::string second = folder.path("second.stn");
    ASSERT_EQ(::link(target.c_str(), second.c_str()), 0);
    for (ganswer answer : {ganswer::no, ganswer::yes}) {
        messages.messages.clear();
        messages.answers = {answer};
        gstr reason;
        bool saved = saveObjectFileSafely(gstrSlice(target.c_str()), false, reason);
        EXPECT_EQ(saved, answer == ganswer::yes);
        EXPECT_EQ(reason.view(), "");
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].buttons, gbuttons::yesNo);
        EXPECT_NE(messages.lastText().find("has another name (hard links)"), std::string::npos) << messages.lastText();
        EXPECT_EQ(fileBytes(target), saved ? fileBytes(fixture("everyType.expected.stn")) : "old station\r\n");
        EXPECT_EQ(fileBytes(second), "old station\r\n");
    }
    messages.messages.clear();
    gstr reason;
    EXPECT_TRUE(saveObjectFileSafely(gstrSlice(target.c_str()), false, reason));
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
