#include "g2driver/model/g2driverCommandOutput.h"
#include "ports/comPortList.h"
#include "ports/deviceLockFile.h"
#include "ports/gcomPort.h"
#include "ports/gserialPort.h"
#include "ptyDevice.h"
#include "store/storeFiles.h"
#include "support/model/manualClock.h"
#include "support/model/superuser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

TEST(comPort, DeviceNamesStandForPaths)
{
    const std::pair<const char*, const char*> rows[] = {
        {"COM1", "/dev/ttyS0"},   {"com12", "/dev/ttyS11"},         {"COM0", "/dev/COM0"},
        {"COMx", "/dev/COMx"},    {"ttyUSB0", "/dev/ttyUSB0"},      {"/dev/pts/3", "/dev/pts/3"},
        {"", ""},
    };
    for (const auto& [name, path] : rows)
        EXPECT_EQ(gcomPort::devicePath(name).view(), path) << name;
}

TEST(comPort, WhatIsNoTerminalDoesNotOpen)
{
    tempFolder folder;
    putFile(folder.path("plain"), "bytes");
    gcomPort port;
    for (std::string name : {std::string("/no/such/device"), folder.path("plain"), std::string("")}) {
        EXPECT_FALSE(port.open(gstrSlice(name.c_str()), 9600, 8, 0, 1, 0)) << name;
        EXPECT_EQ(port.handle(), -1);
    }
    // Nothing is written to a file that was named as a device.
    EXPECT_EQ(fileBytes(folder.path("plain")), "bytes");
}

termios settingsOf(const gcomPort& port)
{
    termios tio{};
    EXPECT_EQ(tcgetattr(port.handle(), &tio), 0);
    return tio;
}

TEST(comPort, SettingsMakeTheTerminalAttributes)
{
    termios tio{};
    tio.c_iflag = ICRNL | INPCK | IXANY;
    tio.c_oflag = OPOST;
    tio.c_lflag = ICANON | ECHO | ISIG;
    tio.c_cflag = CS8 | CRTSCTS;
    EXPECT_EQ(gcomPort::configure(tio, 19200, 7, 2, 2, 2), 0);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS7));
    EXPECT_TRUE((tio.c_cflag & PARENB) && (tio.c_cflag & PARODD) && (tio.c_cflag & CSTOPB));
    EXPECT_TRUE((tio.c_cflag & CREAD) && (tio.c_cflag & CLOCAL));
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(tio.c_oflag & OPOST);
    EXPECT_FALSE(tio.c_iflag & (ICRNL | INPCK | IXANY));
    // XON/XOFF both ways; RTS and DTR off.
    EXPECT_TRUE((tio.c_iflag & IXON) && (tio.c_iflag & IXOFF));
    EXPECT_FALSE(tio.c_cflag & CRTSCTS);

    EXPECT_EQ(gcomPort::configure(tio, 9600, 8, 1, 1, 1), TIOCM_RTS);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE((tio.c_cflag & PARENB) && !(tio.c_cflag & (PARODD | CSTOPB)));
    EXPECT_TRUE(tio.c_cflag & CRTSCTS);
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));

    EXPECT_EQ(gcomPort::configure(tio, 9600, 8, 0, 1, 3), TIOCM_DTR);
    EXPECT_FALSE(tio.c_cflag & (PARENB | CRTSCTS));
    EXPECT_EQ(gcomPort::configure(tio, 9600, 8, 0, 1, 0), 0);

    // A rate the terminal interface lacks and settings out of range leave
    // what the device had.
    termios before = tio;
    EXPECT_EQ(gcomPort::configure(tio, 14400, 9, 5, 3, 7), -1);
    EXPECT_EQ(cfgetospeed(&tio), cfgetospeed(&before));
    EXPECT_EQ(tio.c_cflag, before.c_cflag);
    EXPECT_EQ(tio.c_iflag, before.c_iflag);
}

TEST(comPort, OpenPutsTheDeviceInRawMode)
{
    ptyDevice device;
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 19200, 8, 0, 1, 2));
    termios tio = settingsOf(port);
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B19200));
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(tio.c_oflag & OPOST);
    EXPECT_TRUE((tio.c_iflag & IXON) && (tio.c_iflag & IXOFF));
}

TEST(comPort, DeviceIsUsedByOneAtATime)
{
    ptyDevice device;
    gcomPort first;
    gcomPort second;
    ASSERT_TRUE(first.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_FALSE(second.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_EQ(second.handle(), -1);
    first.close();
    EXPECT_EQ(first.handle(), -1);
    EXPECT_TRUE(second.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
}

TEST(comPort, BytesBothWays)
{
    ptyDevice device;
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    std::string command("R\r\n\0\x7f\xff", 6);
    EXPECT_TRUE(port.write(command.data(), static_cast<int32_t>(command.size())));
    EXPECT_EQ(device.received(), command);

    char byte = 0;
    EXPECT_FALSE(port.readByte(byte, 30));
    EXPECT_FALSE(port.readByte(byte, 30));
    device.send(std::string("\r\n\0", 3));
    std::string got;
    while (port.readByte(byte, 200))
        got += byte;
    EXPECT_EQ(got, std::string("\r\n\0", 3));
}

TEST(comPort, DeviceThatGoesAwayEndsTheRead)
{
    gcomPort port;
    {
        ptyDevice device;
        ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    }
    char byte = 0;
    EXPECT_FALSE(port.readByte(byte, 5000));
    EXPECT_FALSE(port.write("x", 1));
}

TEST(comPort, SerialPortOpensItsOwnDeviceWithItsSettings)
{
    ptyDevice device;
    gserialPort line;
    line.setDevicePath(gstrSlice(device.path().c_str()));
    line.setSettings(4800, 8, gserialPort::parityNone, 1);
    ASSERT_TRUE(line.openForTest());
    termios tio = settingsOf(line.comPort());
    EXPECT_EQ(cfgetospeed(&tio), static_cast<speed_t>(B4800));
    line.writeForTest("AT\r");
    EXPECT_EQ(device.received(), "AT\r");
    line.closeForTest();
    EXPECT_FALSE(line.isOpenForTest());
    EXPECT_FALSE(line.openForTest("/no/such/device"));
}

// Lock files go to a folder of the test's own while it lasts, which every
// user may write, as the system's may.
class lockFolder {
public:
    lockFolder()
    {
        std::filesystem::permissions(folder_.dir(), std::filesystem::perms::all);
        deviceLockFile::setFolder(folder_.dir().c_str());
    }
    ~lockFolder() { deviceLockFile::setFolder(nullptr); }
    lockFolder(const lockFolder&) = delete;
    lockFolder& operator=(const lockFolder&) = delete;

    std::string lockOf(const ptyDevice& device) const { return lockNamed(device.path()); }
    // The lock file of the name given.
    std::string lockAt(const std::string& file) const { return folder_.path(file); }
    // The lock of a device by the name of the file at path.
    std::string lockNamed(const std::string& path) const
    {
        return folder_.path("LCK.." + std::filesystem::path(path).filename().string());
    }
    int count() const
    {
        return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder_.dir()),
                                              std::filesystem::directory_iterator()));
    }

private:
    tempFolder folder_;
};

// Another program's process: it lives until it is ended. Given a line, it
// holds the line's own lock (flock) as some terminal programs do.
class otherProcess {
public:
    explicit otherProcess(const std::string& line = "")
    {
        int ready[2];
        if (pipe(ready) != 0)
            throw std::runtime_error("no pipe");
        pid_ = fork();
        if (pid_ == 0) {
            int fd = line.empty() ? -1 : ::open(line.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
            char held = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
            (void)!::write(ready[1], &held, 1);
            for (;;)
                pause();
        }
        char held = '0';
        (void)!::read(ready[0], &held, 1);
        holdsLine_ = held == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~otherProcess() { end(); }
    otherProcess(const otherProcess&) = delete;
    otherProcess& operator=(const otherProcess&) = delete;

    int pid() const { return pid_; }
    bool holdsLine() const { return holdsLine_; }
    void end()
    {
        if (ended_)
            return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        ended_ = true;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    bool holdsLine_ = false;
};

std::string lockText(int pid)
{
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", pid);
    return text;
}

// The lock some terminal programs write: the id, their name and the user.
std::string lockWithName(int pid) { return lockText(pid).insert(10, " term root"); }

std::string binaryLock(int pid) { return std::string(reinterpret_cast<const char*>(&pid), sizeof pid); }

// The 64-bit form: some terminal programs write the id as a long.
std::string binaryLock64(int64_t pid) { return std::string(reinterpret_cast<const char*>(&pid), sizeof pid); }

std::string binaryLock16(int16_t pid) { return std::string(reinterpret_cast<const char*>(&pid), sizeof pid); }

TEST(comPortLock, OwnerIsReadFromEveryFormOfLock)
{
    const std::pair<std::string, int> rows[] = {
        {"      4242\n", 4242},
        {lockWithName(4242), 4242},
        {"4242", 4242},
        {"\t 17 x\n", 17},
        {"123\n", 123},
        {std::string("4242\0", 5), 4242},
        {binaryLock(4242), 4242},
        // Binary ids whose bytes look like digits: "10" and "91" as text.
        {binaryLock(12337), 12337},
        {binaryLock(12601), 12601},
        {binaryLock64(6372), 6372},
        {binaryLock64(12337), 12337},
        {binaryLock64(4194304), 4194304},
        {binaryLock16(200), 200},
        {binaryLock16(12544), 12544},
        // None that reads.
        {"", 0},
        {"pid?\n", 0},
        {"    -7\n", 0},
        {"99999999999\n", 0},
        {binaryLock(0), 0},
        {binaryLock(-5), 0},
        {binaryLock64(0), 0},
        {binaryLock64(-5), 0},
        {binaryLock64(int64_t{1} << 40), 0},
        {binaryLock64((int64_t{1} << 32) + 4242), 0},
        {std::string("\x01\x00\x00", 3), 0},
        {std::string("\x01\x00\x00\x00\x00\x00", 6), 0},
    };
    tempFolder folder;
    for (const auto& [bytes, owner] : rows) {
        putFile(folder.path("LCK..ttyS0"), bytes);
        EXPECT_EQ(deviceLockFile::ownerOf(folder.path("LCK..ttyS0").c_str()), owner) << ptyDevice::hex(bytes);
    }
}

// A binary lock is read as long as it is, whatever a longer lock read just
// before it left behind in the reader's buffer.
TEST(comPortLock, BinaryLockIsReadAsLongAsItIsAfterALongerOne)
{
    const std::pair<std::string, int> rows[] = {
        {binaryLock(4242), 4242},
        {binaryLock(12337), 12337},
        {binaryLock16(200), 200},
        {binaryLock64(6372), 6372},
    };
    tempFolder folder;
    const std::string longer = folder.path("LCK..ttyS1");
    putFile(longer, lockWithName(99999));
    for (const auto& [bytes, owner] : rows) {
        const std::string lock = folder.path("LCK..ttyS0");
        putFile(lock, bytes);
        const int first = deviceLockFile::ownerOf(longer.c_str());
        const int read = deviceLockFile::ownerOf(lock.c_str());
        EXPECT_EQ(first, 99999);
        EXPECT_EQ(read, owner) << ptyDevice::hex(bytes);
    }
}

// The port's own lock file keeps out a second opener, here or in another
// program, and goes with the close.
TEST(comPortLock, OpenLineHoldsItsLockFile)
{
    ptyDevice device;
    lockFolder locks;
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_EQ(fileBytes(locks.lockOf(device)), lockText(getpid()));
    EXPECT_EQ(deviceLockFile::ownerOf(locks.lockOf(device).c_str()), getpid());
    gcomPort second;
    EXPECT_FALSE(second.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_EQ(fileBytes(locks.lockOf(device)), lockText(getpid()));
    port.close();
    EXPECT_FALSE(std::filesystem::exists(locks.lockOf(device)));
}

// A line another program holds through the line's own lock is not taken,
// and its lock file is left as it was, whatever it holds: that program's id
// with its name and user, a dead process's id, nothing that reads.
TEST(comPortLock, LineHeldByItsOwnLockKeepsItsLockFileAsItWas)
{
    ptyDevice device;
    lockFolder locks;
    otherProcess holder(device.path());
    ASSERT_TRUE(holder.holdsLine());
    otherProcess gone;
    gone.end();
    for (std::string bytes : {lockWithName(holder.pid()), lockText(gone.pid()), std::string("pid?\n"), std::string("")}) {
        putFile(locks.lockOf(device), bytes);
        gcomPort port;
        EXPECT_FALSE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0)) << bytes;
        EXPECT_EQ(fileBytes(locks.lockOf(device)), bytes);
    }
}

// A program that takes a line over round after round: at each go it opens
// the line, reports whether it got it, and closes it when told.
class lineTaker {
public:
    struct report {
        pid_t pid;
        char opened;
    };

    lineTaker(const std::string& line, int go, int reports, int finish, int done) : pid_(fork())
    {
        if (pid_ != 0)
            return;
        char byte = 0;
        while (::read(go, &byte, 1) == 1) {
            gcomPort port;
            report r{getpid(), port.open(gstrSlice(line.c_str()), 9600, 8, 0, 1, 0) ? '1' : '0'};
            (void)!::write(reports, &r, sizeof r);
            (void)!::read(finish, &byte, 1);
            port.close();
            (void)!::write(done, &byte, 1);
        }
        _exit(0);
    }
    ~lineTaker()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    lineTaker(const lineTaker&) = delete;
    lineTaker& operator=(const lineTaker&) = delete;

private:
    pid_t pid_;
};

class pipePair {
public:
    pipePair()
    {
        if (pipe(fds_) != 0)
            throw std::runtime_error("no pipe");
    }
    ~pipePair()
    {
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    pipePair(const pipePair&) = delete;
    pipePair& operator=(const pipePair&) = delete;

    int in() const { return fds_[0]; }
    int out() const { return fds_[1]; }

private:
    int fds_[2];
};

// Two programs take over a stale lock at the same moment, round after
// round: one gets the line each time, and the lock file names it.
TEST(comPortLock, OfTwoTakersOfAStaleLockTheOneWithTheLineHasTheLock)
{
    ptyDevice device;
    lockFolder locks;
    std::string lock = locks.lockOf(device);
    otherProcess gone;
    gone.end();
    pipePair go, reports, finish, done;
    lineTaker first(device.path(), go.in(), reports.out(), finish.in(), done.out());
    lineTaker second(device.path(), go.in(), reports.out(), finish.in(), done.out());
    for (int round = 0; round < 300; ++round) {
        putFile(lock, lockText(gone.pid()));
        // One write lets both go at once.
        ASSERT_EQ(::write(go.out(), "gg", 2), 2);
        std::vector<pid_t> opened;
        for (int i = 0; i < 2; ++i) {
            lineTaker::report r{};
            ASSERT_EQ(::read(reports.in(), &r, sizeof r), static_cast<ssize_t>(sizeof r));
            if (r.opened == '1')
                opened.push_back(r.pid);
        }
        ASSERT_EQ(opened.size(), 1u) << "round " << round;
        ASSERT_EQ(deviceLockFile::ownerOf(lock.c_str()), opened[0]) << "round " << round;
        char closed[2];
        ASSERT_EQ(::write(finish.out(), "ff", 2), 2);
        ASSERT_EQ(::read(done.in(), closed, 1), 1);
        ASSERT_EQ(::read(done.in(), closed + 1, 1), 1);
    }
}

// Where no lock file can be made the line is used all the same, still kept
// from a second opener by the device's own lock.
TEST(comPortLock, LineWithoutALockFolderStillOpensForOneAtATime)
{
    ptyDevice device;
    lockFolder locks;
    tempFolder folder;
    deviceLockFile::setFolder(folder.path("missing").c_str());
    gcomPort port;
    gcomPort second;
    EXPECT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_FALSE(second.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing")));
}

// Names of lines in the system's /dev, made as udev and administrators make
// them: links in any folder, links to links. Each goes at the end, and so
// does each folder made for them once nothing else is left in it. Every
// name holds the test's mark, its process id, so that tests run at once
// keep apart; what a test that was ended before it could clean up left is
// removed as the next begins, before another line takes its device's
// number.
class devNames {
public:
    devNames() { removeLeftovers(); }
    ~devNames()
    {
        for (auto link = links_.rbegin(); link != links_.rend(); ++link)
            ::unlink(link->c_str());
        for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder)
            ::rmdir(folder->c_str());
    }
    devNames(const devNames&) = delete;
    devNames& operator=(const devNames&) = delete;

    // A link at the path below /dev to target.
    std::string add(const std::string& below, const std::string& target)
    {
        const std::string link = "/dev/" + below;
        // A folder another test removed meanwhile is made again.
        for (int tries = 0; tries < 100; ++tries) {
            makeFoldersOf(link);
            if (::symlink(target.c_str(), link.c_str()) == 0) {
                links_.push_back(link);
                return link;
            }
            if (errno != ENOENT)
                break;
        }
        throw std::runtime_error("cannot make " + link);
    }
    // A folder below /dev with the mode given.
    void addFolder(const std::string& below, mode_t mode)
    {
        makeFoldersOf("/dev/" + below + "/");
        if (::chmod(("/dev/" + below).c_str(), mode) != 0)
            throw std::runtime_error("cannot set the mode of /dev/" + below);
    }

    static std::string tag() { return markOfTests + std::to_string(getpid()); }

private:
    static constexpr const char* markOfTests = "korvel-test-";

    static void removeLeftovers()
    {
        namespace fs = std::filesystem;
        for (const char* folder : {"/dev", "/dev/serial/by-id", "/dev/serial/by-path"}) {
            std::error_code error;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
                const std::string name = entry.path().filename().string();
                const size_t mark = name.find(markOfTests);
                if (mark == std::string::npos)
                    continue;
                const pid_t maker = std::atoi(name.c_str() + mark + std::strlen(markOfTests));
                if (maker > 0 && kill(maker, 0) != 0 && errno == ESRCH)
                    fs::remove_all(entry.path(), error);
            }
        }
    }

    void makeFoldersOf(const std::string& path)
    {
        for (size_t slash = path.find('/', 5); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            std::string folder = path.substr(0, slash);
            if (::mkdir(folder.c_str(), 0755) == 0)
                folders_.push_back(folder);
        }
    }

    std::vector<std::string> links_;
    std::vector<std::string> folders_;
};

// A name of a line: what it is, and its path.
using lineName = std::pair<std::string, std::string>;

// The names a system gives a line: its device, the links udev makes in
// /dev/serial, an administrator's alias beside the device, and a link to a
// link in a folder of its own (absolute, where the others are relative).
std::vector<lineName> namesOfLine(devNames& dev, const ptyDevice& device, const std::string& label)
{
    const std::string pts = device.path().substr(std::strlen("/dev/"));
    const std::string id = devNames::tag() + "-" + label;
    const std::string byId = dev.add("serial/by-id/usb-Maker_Adapter_" + id + "-if00-port0", "../../" + pts);
    return {{"device", device.path()},
            {"by-id", byId},
            {"by-path", dev.add("serial/by-path/pci-0000:00:14.0-usb-0:2.0-" + id + "-port0", "../../" + pts)},
            {"alias", dev.add("ttyPUMP-" + id, pts)},
            {"nested", dev.add(id + "/station/pump" + label, byId)}};
}

// The ways programs name the lock of a line they were given by a path in
// /dev: its last name, or its path below /dev with each slash made "_" or
// ":".
enum class lockNaming { lastName, underscorePath, colonPath };

std::string lockFileOf(const std::string& devPath, lockNaming naming)
{
    if (naming == lockNaming::lastName)
        return "LCK.." + std::filesystem::path(devPath).filename().string();
    std::string below = devPath.substr(std::strlen("/dev/"));
    std::replace(below.begin(), below.end(), '/', naming == lockNaming::underscorePath ? '_' : ':');
    return "LCK.." + below;
}

const std::pair<const char*, lockNaming> lockNamings[] = {
    {"last name", lockNaming::lastName},
    {"path with _", lockNaming::underscorePath},
    {"path with :", lockNaming::colonPath},
};

// The lock lock libraries name by device numbers: the major number of the
// file system holding /dev, then the device's major and minor numbers.
std::string deviceNumbersLock(const std::string& device)
{
    struct stat folder {};
    struct stat node {};
    if (::stat("/dev", &folder) != 0 || ::stat(device.c_str(), &node) != 0)
        throw std::runtime_error("cannot read the numbers of " + device);
    char name[64];
    std::snprintf(name, sizeof name, "LK.%03u.%03u.%03u", major(folder.st_dev), major(node.st_rdev),
                  minor(node.st_rdev));
    return name;
}

// A lock file a line may be held under: what names it, and its name.
struct lockPlace {
    std::string what;
    std::string file;
};

// Every lock file a line goes by, once each: each of its names in each way
// of naming, and its device numbers.
std::vector<lockPlace> lockPlacesOf(const std::vector<lineName>& names)
{
    std::vector<lockPlace> places;
    auto add = [&](const std::string& what, const std::string& file) {
        auto same = [&](const lockPlace& place) { return place.file == file; };
        if (std::none_of(places.begin(), places.end(), same))
            places.push_back({what, file});
    };
    for (const auto& [what, path] : names) {
        for (const auto& [naming, how] : lockNamings)
            add(what + " name, " + naming, lockFileOf(path, how));
    }
    add("device numbers", deviceNumbersLock(names.front().second));
    return places;
}

constexpr uid_t nobody = 65534;

// Opens the line in a child, as another user where the test runs as the
// superuser (whom no lock's mode keeps from reading it), and closes it
// again. 0 when it opened and whileOpen held, 1 when it did not open, 2
// when it could not become that user, 3 when whileOpen failed.
int openInChild(const std::string& line, const std::function<bool()>& whileOpen = [] { return true; })
{
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(2);
        gcomPort port;
        bool opened = port.open(gstrSlice(line.c_str()), 9600, 8, 0, 1, 0);
        bool held = !opened || whileOpen();
        port.close();
        _exit(!opened ? 1 : held ? 0 : 3);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same in this process, where the lock's reader need not be another
// user.
int openHere(const std::string& line, const std::function<bool()>& whileOpen)
{
    gcomPort port;
    if (!port.open(gstrSlice(line.c_str()), 9600, 8, 0, 1, 0))
        return 1;
    return whileOpen() ? 0 : 3;
}

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Another program's lock, in any form programs write, under any name of the
// line (its device, a by-id link, a by-path link, an alias link, a link to
// a link) in any way of naming it, or under its device numbers, keeps the
// line whatever name it is opened by, while its process lives; and when the
// process is gone, if the lock says which process that was. A lock that
// says nothing of its holder (unreadable, empty, no id in any form) keeps
// the line for good. A lock that keeps the line is neither replaced nor
// changed, and the opener leaves none of its own; a stale one is taken
// over, and every lock goes with the close.
TEST(comPortLock, LockInAnyFormUnderAnyNameKeepsTheLineByAnyName)
{
    REQUIRE_ROOT("names lines in /dev");
    ptyDevice device;
    ASSERT_EQ(chmod(device.path().c_str(), 0666), 0);
    devNames dev;
    const std::vector<lineName> names = namesOfLine(dev, device, "A");
    const std::vector<lockPlace> places = lockPlacesOf(names);
    otherProcess living;
    otherProcess gone;
    gone.end();
    using lockForm = std::string (*)(int);
    struct formRow {
        const char* what;
        lockForm bytes;
        bool namesItsHolder;
        mode_t mode;
    };
    const formRow forms[] = {
        {"ten digits", lockText, true, 0644},
        {"name and user", lockWithName, true, 0644},
        {"binary, 4 bytes", binaryLock, true, 0644},
        {"binary, 8 bytes", [](int pid) { return binaryLock64(pid); }, true, 0444},
        {"unreadable", lockText, false, 0},
        {"no id in any form", [](int) { return std::string("\x01\x00\x02", 3); }, false, 0644},
        {"no number", [](int) { return std::string("locked\n"); }, false, 0644},
        {"empty", [](int) { return std::string(); }, false, 0644},
    };
    for (const formRow& form : forms) {
        for (bool holderLives : {true, false}) {
            for (const lockPlace& place : places) {
                for (const auto& [givenWhat, given] : names) {
                    SCOPED_TRACE(testing::Message()
                                 << form.what << " lock of a " << (holderLives ? "living" : "gone")
                                 << " process under the " << place.what << " (" << place.file
                                 << "), line given by the " << givenWhat << " name");
                    lockFolder locks;
                    const std::string lock = locks.lockAt(place.file);
                    const std::string bytes = form.bytes(holderLives ? living.pid() : gone.pid());
                    putFile(lock, bytes);
                    ASSERT_EQ(chmod(lock.c_str(), form.mode), 0);
                    const ino_t inode = inodeOf(lock);
                    const bool opens = form.namesItsHolder && !holderLives;
                    // While the line is open, its locks stand under every
                    // name of it and name the opener.
                    auto lockedUnderEveryName = [&] {
                        auto namesTheOpener = [&](const lockPlace& each) {
                            return fileBytes(locks.lockAt(each.file)) == lockText(getpid());
                        };
                        return locks.count() == static_cast<int>(places.size()) &&
                               std::all_of(places.begin(), places.end(), namesTheOpener);
                    };
                    const bool unreadableToRoot = form.mode == 0;
                    EXPECT_EQ(unreadableToRoot ? openInChild(given, lockedUnderEveryName)
                                               : openHere(given, lockedUnderEveryName),
                              opens ? 0 : 1);
                    if (opens) {
                        EXPECT_EQ(locks.count(), 0);
                        continue;
                    }
                    EXPECT_EQ(inodeOf(lock), inode);
                    ASSERT_EQ(chmod(lock.c_str(), 0644), 0);
                    EXPECT_EQ(fileBytes(lock), bytes);
                    EXPECT_EQ(locks.count(), 1);
                }
            }
        }
    }

    // Another line's locks keep nothing.
    ptyDevice another;
    const std::vector<lineName> anothers = namesOfLine(dev, another, "B");
    {
        lockFolder locks;
        for (const lockPlace& place : lockPlacesOf(anothers))
            putFile(locks.lockAt(place.file), lockText(living.pid()));
        const int before = locks.count();
        for (const auto& [givenWhat, given] : names)
            EXPECT_EQ(openInChild(given), 0) << givenWhat;
        for (const lockPlace& place : lockPlacesOf(anothers))
            EXPECT_EQ(fileBytes(locks.lockAt(place.file)), lockText(living.pid())) << place.what;
        EXPECT_EQ(locks.count(), before);
    }

    // An on-board port has a by-path link alone: it still names the line.
    ptyDevice onBoard;
    ASSERT_EQ(chmod(onBoard.path().c_str(), 0666), 0);
    const std::string onBoardPath = dev.add("serial/by-path/platform-serial8250-" + devNames::tag() + "-port0",
                                            "../../" + onBoard.path().substr(std::strlen("/dev/")));
    for (const std::string& given : {onBoard.path(), onBoardPath}) {
        for (const auto& [naming, how] : lockNamings) {
            SCOPED_TRACE(given + ", by-path " + naming);
            lockFolder locks;
            const std::string lock = locks.lockAt(lockFileOf(onBoardPath, how));
            putFile(lock, lockText(living.pid()));
            EXPECT_EQ(openInChild(given), 1);
            EXPECT_EQ(fileBytes(lock), lockText(living.pid()));
            EXPECT_EQ(locks.count(), 1);
        }
    }
}

// What a terminal program that names the line's lock one way sees of the
// line: it reads the id in that lock as text and asks whether that process
// lives. The id when it does, 0 when it finds the line free.
int holderSeenUnder(const std::string& lockPath)
{
    FILE* lock = std::fopen(lockPath.c_str(), "r");
    int pid = 0;
    if (lock) {
        if (std::fscanf(lock, "%d", &pid) != 1)
            pid = 0;
        std::fclose(lock);
    }
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM) ? pid : 0;
}

// While the line is open, whatever name it was given by, a lock naming this
// process stands under every name of it in every way of naming, and under
// its device numbers: a program that looks for any one of them finds the
// line held. None stands elsewhere (such as under /dev/fd, where the line's
// own descriptor shows). The close removes each lock that still names this
// process, and leaves one that another program has put in its place.
TEST(comPortLock, OpenLineIsLockedUnderEveryNameOfIt)
{
    REQUIRE_ROOT("names lines in /dev");
    devNames dev;
    ptyDevice device;
    ptyDevice onBoard;
    const std::vector<lineName> lines[] = {
        namesOfLine(dev, device, "A"),
        {{"device", onBoard.path()},
         {"by-path", dev.add("serial/by-path/platform-serial8250-" + devNames::tag() + "-port0",
                             "../../" + onBoard.path().substr(std::strlen("/dev/")))}},
    };
    for (const std::vector<lineName>& names : lines) {
        const std::vector<lockPlace> places = lockPlacesOf(names);
        for (const auto& [givenWhat, given] : names) {
            SCOPED_TRACE(given);
            lockFolder locks;
            gcomPort port;
            ASSERT_TRUE(port.open(gstrSlice(given.c_str()), 9600, 8, 0, 1, 0));
            for (const lockPlace& place : places)
                EXPECT_EQ(holderSeenUnder(locks.lockAt(place.file)), getpid()) << place.what;
            EXPECT_EQ(locks.count(), static_cast<int>(places.size()));
            port.close();
            EXPECT_EQ(locks.count(), 0);
        }
    }

    const std::vector<lineName>& names = lines[0];
    otherProcess other;
    for (const lockPlace& place : lockPlacesOf(names)) {
        SCOPED_TRACE(place.what);
        lockFolder locks;
        gcomPort port;
        ASSERT_TRUE(port.open(gstrSlice(names[1].second.c_str()), 9600, 8, 0, 1, 0));
        putFile(locks.lockAt(place.file), lockText(other.pid()));
        port.close();
        EXPECT_EQ(fileBytes(locks.lockAt(place.file)), lockText(other.pid()));
        EXPECT_EQ(locks.count(), 1);
    }
}

// A name of the line is a way in /dev that the system would follow to it.
// A way that leaves /dev names nothing (here one through /proc, which leads
// to the line as /dev/fd does), nor does a link cycle or a link in a folder
// every user may write: another program's lock under such a name keeps
// nothing, and the opener leaves none there. A way that passes above /dev
// and comes back in names the line; so does a link whose path below /dev
// is too long for a lock's name, by the names that fit.
TEST(comPortLock, OnlyWaysThatStayInDevNameTheLine)
{
    REQUIRE_ROOT("names lines in /dev");
    ptyDevice device;
    const std::string pts = device.path().substr(std::strlen("/dev/"));
    const int shown = ::open(device.path().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(shown, 0);
    devNames dev;
    const std::string own = devNames::tag() + "/";
    dev.addFolder(own + "everyone", 01777);
    dev.add(own + "loop-b", "loop-a");
    const struct {
        const char* what;
        std::string link;
        std::string target;
        bool namesTheLine;
    } rows[] = {
        {"a way out of /dev", own + "through-proc", "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(shown),
         false},
        {"a link cycle", own + "loop-a", "loop-b", false},
        {"a folder every user may write", own + "everyone/line", "../../" + pts, false},
        {"a way above /dev and back", own + "round", "../../dev/" + pts, true},
        {"a path too long for a lock", own + std::string(200, 'd') + "/line-" + std::string(40, 'e'),
         "../../" + pts, true},
    };
    otherProcess living;
    for (const auto& row : rows) {
        const std::string link = dev.add(row.link, row.target);
        for (const auto& [naming, how] : lockNamings) {
            const std::string file = lockFileOf(link, how);
            if (file.size() > NAME_MAX)
                continue;
            SCOPED_TRACE(testing::Message() << row.what << ", " << naming);
            {
                lockFolder locks;
                putFile(locks.lockAt(file), lockText(living.pid()));
                gcomPort port;
                EXPECT_EQ(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0), !row.namesTheLine);
                EXPECT_EQ(fileBytes(locks.lockAt(file)), lockText(living.pid()));
            }
            lockFolder locks;
            gcomPort port;
            ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
            EXPECT_EQ(holderSeenUnder(locks.lockAt(file)), row.namesTheLine ? getpid() : 0);
        }
    }
    ::close(shown);
}

// A driver that reports its output queue in steps of 64 bytes moves it once
// every 2.1 s at 300 baud: a write waits for such a queue at that speed,
// while at 9600 baud the same standstill is a line that does not take its
// bytes. However fast the line, a queue that moves within a second is
// waited for.
TEST(comPortWrite, WaitForTheQueueFitsTheLinesSpeed)
{
    struct pace {
        uint32_t baud;
        uint32_t stepMs;
        bool sent;
    };
    const pace rows[] = {{300, 2133, true}, {9600, 2133, false}, {115200, 900, true}};
    for (const pace& row : rows) {
        manualClock clock;
        ptyDevice device;
        gcomPort port;
        ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), row.baud, 8, 0, 1, 0));
        uint32_t start = clock.tickCount();
        port.setOutputQueueHook([&](int) {
            uint32_t steps = (clock.tickCount() - start) / row.stepMs;
            return steps >= 4 ? 0 : static_cast<int>(256 - 64 * steps);
        });
        EXPECT_EQ(port.write("R?\r", 3), row.sent) << row.baud;
    }
}

// A device that holds the line with XOFF takes nothing: the write is given
// up, not waited on for ever.
TEST(comPortWrite, LineHeldWithXoffFailsTheWrite)
{
    manualClock clock;
    ptyDevice device;
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 2));
    // The byte after XOFF comes through once the XOFF has been taken.
    device.send("\x13!");
    char byte = 0;
    ASSERT_TRUE(port.readByte(byte, 5000));
    ASSERT_EQ(byte, '!');
    EXPECT_FALSE(port.write("R?\r", 3));
    EXPECT_EQ(device.received(), "");
}

// A far end that never reads makes the write give up; closing the line
// then drops what the device still held for the far end instead of
// leaving it queued (or holding the close until it has gone).
TEST(comPortWrite, CloseAfterAWriteThatGaveUpDropsWhatIsQueued)
{
    manualClock clock;
    const std::string block(100000, 'x');
    // What a line keeps for the far end when it is closed as it is.
    size_t keptByAPlainClose = 0;
    {
        ptyDevice plain;
        int fd = ::open(plain.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
        keptByAPlainClose = plain.received().size();
    }
    ptyDevice device;
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    EXPECT_FALSE(port.write(block.data(), static_cast<int32_t>(block.size())));
    port.close();
    EXPECT_LT(device.received().size(), keptByAPlainClose);
}

// A command counts as sent only once it has left the line: a device that
// fails while the command drains leaves it unsent, a legacy command as a
// built one.
TEST(comPortWrite, DeviceFailingWhileTheCommandDrainsLeavesItUnsent)
{
    using failure = std::function<int(std::optional<ptyDevice>&, int)>;
    const std::pair<const char*, failure> rows[] = {
        {"queue unreadable", [](std::optional<ptyDevice>&, int) { return -1; }},
        {"gone with bytes queued",
         [](std::optional<ptyDevice>& device, int queued) {
             if (!device)
                 return queued;
             device.reset();
             return 1;
         }},
        {"gone as the last byte left",
         [](std::optional<ptyDevice>& device, int queued) {
             device.reset();
             return queued;
         }},
    };
    g2driverCommandOutput built;
    built.addSegment("R?\r", gmilliseconds::notSet);
    for (const auto& [name, fail] : rows) {
        for (bool legacy : {true, false}) {
            std::optional<ptyDevice> device(std::in_place);
            gserialPort line;
            line.setDevicePath(gstrSlice(device->path().c_str()));
            line.setSettings(9600, 8, gserialPort::parityNone, 1);
            ASSERT_TRUE(line.openForTest());
            line.comPort().setOutputQueueHook([&, &fail = fail](int queued) { return fail(device, queued); });
            EXPECT_FALSE(legacy ? line.writeCommandForTest("R?\r") : built.send(line)) << name;
        }
    }

    // A built command stops at the segment the line did not take.
    ptyDevice device;
    gserialPort line;
    line.setDevicePath(gstrSlice(device.path().c_str()));
    ASSERT_TRUE(line.openForTest());
    line.comPort().setOutputQueueHook([](int) { return -1; });
    g2driverCommandOutput twoParts;
    twoParts.addSegment("AB", gmilliseconds(5));
    twoParts.addSegment("CD", gmilliseconds::notSet);
    EXPECT_FALSE(twoParts.send(line));
    EXPECT_EQ(device.received(), "AB");
}

// The test's device gives up where a port under test fails it: a command
// that never comes in full, a reply that is never read. Each fails the test
// with what the device heard or sent, and none holds it.
TEST(ptyDeviceTest, WaitsEndInAFailureThatTellsWhatCame)
{
    ptyDevice device(200);
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0));
    device.play(5, {{0, "OK"}});
    ASSERT_TRUE(port.write("R?", 2));
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(device.heard(), "R?"), "a command of 5 bytes and heard: 52 3F");
    EXPECT_NONFATAL_FAILURE(device.send(std::string(1 << 20, '\x55')), "did not read what the device sent");
}

TEST(comPortList, DevicesOfTheTerminalClassInNaturalOrder)
{
    tempFolder folder;
    namespace fs = std::filesystem;
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "tty0", "ptmx", "ttyS1"})
        fs::create_directory(folder.dir() / name);
    for (const char* name : {"ttyS10", "ttyS2", "ttyUSB0", "ttyS1"})
        fs::create_directory_symlink(folder.dir(), folder.dir() / name / "device");
    std::vector<std::string> names;
    for (const gstr& path : comPortNames(folder.dir().c_str()))
        names.emplace_back(path.view());
    EXPECT_EQ(names, (std::vector<std::string>{"/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS10", "/dev/ttyUSB0"}));
    EXPECT_TRUE(comPortNames((folder.dir() / "missing").c_str()).empty());
}

} // namespace

// The lock folder's file system, as a test makes it: link() and rename() of
// this program fail with the error set here, as on a file system without
// hard links; 0 lets them work.
namespace lockFolderSystem {
int linkError = 0;
int renameError = 0;
} // namespace lockFolderSystem

extern "C" int link(const char* from, const char* to) noexcept
{
    if (lockFolderSystem::linkError == 0)
        return ::linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
    errno = lockFolderSystem::linkError;
    return -1;
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (lockFolderSystem::renameError == 0)
        return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    errno = lockFolderSystem::renameError;
    return -1;
}

namespace {

// Where the lock cannot be put in place for any reason but a living
// owner's lock, the line is used all the same, kept from a second opener
// by its descriptor lock, and the private lock goes; a stale lock that
// cannot be replaced stays as it was.
TEST(comPortLock, LockThatCannotBePutInPlaceLeavesTheLineToItsDescriptorLock)
{
    otherProcess gone;
    gone.end();
    const struct {
        const char* what;
        bool staleLock;
        int linkError;
        int renameError;
    } rows[] = {
        {"no hard links", false, EPERM, 0},
        {"a stale lock that cannot be replaced", true, 0, EPERM},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ptyDevice device;
        lockFolder locks;
        std::string lock = locks.lockOf(device);
        if (row.staleLock)
            putFile(lock, lockText(gone.pid()));
        lockFolderSystem::linkError = row.linkError;
        lockFolderSystem::renameError = row.renameError;
        gcomPort port;
        gcomPort second;
        bool opened = port.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0);
        bool openedTwice = second.open(gstrSlice(device.path().c_str()), 9600, 8, 0, 1, 0);
        lockFolderSystem::linkError = 0;
        lockFolderSystem::renameError = 0;
        EXPECT_TRUE(opened);
        EXPECT_FALSE(openedTwice);
        // Without hard links no lock stands; the stale lock stays as it
        // was, beside the line's locks under its other names.
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(lock).parent_path())) {
            left.push_back(entry.path().filename().string());
            if (entry.path() != lock) {
                EXPECT_EQ(deviceLockFile::ownerOf(entry.path().c_str()), getpid()) << left.back();
            }
        }
        EXPECT_EQ(left.empty(), !row.staleLock);
        if (row.staleLock) {
            EXPECT_EQ(fileBytes(lock), lockText(gone.pid()));
        }
    }
}

} // namespace
