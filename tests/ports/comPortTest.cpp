#include "g2driver/model/g2driverCommandOutput.h"
#include "ports/comPortList.h"
#include "ports/deviceLockFile.h"
#include "ports/gcomPort.h"
#include "ports/gserialPort.h"
#include "ptyDevice.h"
#include "store/storeFiles.h"
#include "support/model/manualClock.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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

// The system's links to serial devices (by-id, by-path) stand in a folder of
// the test's own while it lasts, which every user may read. A machine with
// on-board ports alone has no by-id folder.
class serialLinks {
public:
    explicit serialLinks(bool withById = true)
    {
        std::filesystem::permissions(folder_.dir(), std::filesystem::perms::all);
        if (withById)
            std::filesystem::create_directory(folder_.path("by-id"));
        std::filesystem::create_directory(folder_.path("by-path"));
        deviceLockFile::setSerialLinkFolder(folder_.dir().c_str());
    }
    ~serialLinks() { deviceLockFile::setSerialLinkFolder(nullptr); }
    serialLinks(const serialLinks&) = delete;
    serialLinks& operator=(const serialLinks&) = delete;

    std::string add(const std::string& kind, const std::string& name, const std::string& device) const
    {
        std::string link = folder_.path(kind + "/" + name);
        std::filesystem::create_symlink(device, link);
        return link;
    }

private:
    tempFolder folder_;
};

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

ino_t inodeOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Another program's lock, in any form programs write, under any name of the
// line (its device, a by-id link, a by-path link), keeps the line whatever
// name it is opened by, while its process lives; and when the process is
// gone, if the lock says which process that was. A lock that says nothing
// of its holder (unreadable, empty, no id in any form) keeps the line for
// good. A lock that keeps the line is neither replaced nor changed, and the
// opener leaves none of its own; a stale one is taken over, and every lock
// goes with the close.
TEST(comPortLock, LockInAnyFormUnderAnyNameKeepsTheLineByAnyName)
{
    ptyDevice device;
    ASSERT_EQ(chmod(device.path().c_str(), 0666), 0);
    serialLinks links;
    const std::string byId = links.add("by-id", "usb-Maker_Adapter_A1-if00-port0", device.path());
    const std::string byPath = links.add("by-path", "pci-0000:00:14.0-usb-0:2:1.0-port0", device.path());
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
    const std::pair<const char*, std::string> names[] = {
        {"device", device.path()}, {"by-id", byId}, {"by-path", byPath}};
    for (const formRow& form : forms) {
        for (bool holderLives : {true, false}) {
            for (const auto& [lockedWhat, lockedAs] : names) {
                for (const auto& [givenWhat, given] : names) {
                    SCOPED_TRACE(testing::Message()
                                 << form.what << " lock of a " << (holderLives ? "living" : "gone")
                                 << " process under the " << lockedWhat << " name, line given by the " << givenWhat
                                 << " name");
                    lockFolder locks;
                    const std::string lock = locks.lockNamed(lockedAs);
                    const std::string bytes = form.bytes(holderLives ? living.pid() : gone.pid());
                    putFile(lock, bytes);
                    ASSERT_EQ(chmod(lock.c_str(), form.mode), 0);
                    const ino_t inode = inodeOf(lock);
                    const bool opens = form.namesItsHolder && !holderLives;
                    // While the line is open, its locks stand under every
                    // name of it and name the opener.
                    auto lockedUnderEveryName = [&] {
                        auto namesTheOpener = [&](const auto& name) {
                            return fileBytes(locks.lockNamed(name.second)) == lockText(getpid());
                        };
                        return locks.count() == 3 && std::all_of(std::begin(names), std::end(names), namesTheOpener);
                    };
                    EXPECT_EQ(openInChild(given, lockedUnderEveryName), opens ? 0 : 1);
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

    // Another line's lock keeps nothing.
    ptyDevice another;
    const std::string anothers = links.add("by-id", "usb-Maker_Adapter_B2-if00-port0", another.path());
    {
        lockFolder locks;
        putFile(locks.lockNamed(anothers), lockText(living.pid()));
        EXPECT_EQ(openInChild(byId), 0);
        EXPECT_EQ(fileBytes(locks.lockNamed(anothers)), lockText(living.pid()));
        EXPECT_EQ(locks.count(), 1);
    }

    // A machine with on-board ports alone has no by-id folder: its by-path
    // links still name the line.
    serialLinks onBoard(false);
    const std::string onBoardPath = onBoard.add("by-path", "platform-serial8250-port0", device.path());
    for (const std::string& given : {device.path(), onBoardPath}) {
        SCOPED_TRACE(given + ", no by-id folder");
        lockFolder locks;
        putFile(locks.lockNamed(onBoardPath), lockText(living.pid()));
        EXPECT_EQ(openInChild(given), 1);
        EXPECT_EQ(fileBytes(locks.lockNamed(onBoardPath)), lockText(living.pid()));
        EXPECT_EQ(locks.count(), 1);
    }
}

// What a terminal program given one name of the line sees of it: it looks
// for the lock under that name alone, reads the id as text and asks whether
// that process lives. The id when it does, 0 when it finds the line free.
int holderSeenBy(const lockFolder& locks, const std::string& givenName)
{
    FILE* lock = std::fopen(locks.lockNamed(givenName).c_str(), "r");
    int pid = 0;
    if (lock) {
        if (std::fscanf(lock, "%d", &pid) != 1)
            pid = 0;
        std::fclose(lock);
    }
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM) ? pid : 0;
}

// While the line is open, whatever name it was given by, a lock naming this
// process stands under every name of it: a terminal program given any one
// of them finds the line held. The close removes each lock that still names
// this process, and leaves one that another program has put in its place.
TEST(comPortLock, OpenLineIsLockedUnderEveryNameOfIt)
{
    ptyDevice device;
    for (bool withById : {true, false}) {
        serialLinks links(withById);
        std::vector<std::string> names{device.path(),
                                       links.add("by-path", "pci-0000:00:14.0-usb-0:2:1.0-port0", device.path())};
        if (withById)
            names.push_back(links.add("by-id", "usb-Maker_Adapter_A1-if00-port0", device.path()));
        for (const std::string& given : names) {
            SCOPED_TRACE(given + (withById ? "" : ", no by-id folder"));
            lockFolder locks;
            gcomPort port;
            ASSERT_TRUE(port.open(gstrSlice(given.c_str()), 9600, 8, 0, 1, 0));
            for (const std::string& looker : names)
                EXPECT_EQ(holderSeenBy(locks, looker), getpid()) << looker;
            EXPECT_EQ(locks.count(), static_cast<int>(names.size()));
            port.close();
            EXPECT_EQ(locks.count(), 0);
        }
    }

    serialLinks links;
    const std::string byId = links.add("by-id", "usb-Maker_Adapter_A1-if00-port0", device.path());
    lockFolder locks;
    gcomPort port;
    ASSERT_TRUE(port.open(gstrSlice(byId.c_str()), 9600, 8, 0, 1, 0));
    otherProcess other;
    putFile(locks.lockNamed(byId), lockText(other.pid()));
    port.close();
    EXPECT_EQ(fileBytes(locks.lockNamed(byId)), lockText(other.pid()));
    EXPECT_EQ(locks.count(), 1);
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
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(lock).parent_path()))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, row.staleLock ? std::vector<std::string>{std::filesystem::path(lock).filename().string()}
                                      : std::vector<std::string>{});
        if (row.staleLock) {
            EXPECT_EQ(fileBytes(lock), lockText(gone.pid()));
        }
    }
}

} // namespace
