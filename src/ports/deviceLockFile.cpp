#include "ports/deviceLockFile.h"

#include "foundation/gclock.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* systemLockFolder = "/var/lock";

// How long a lock that names no process is given to be written: a program
// that makes its lock with open() and then writes it leaves it empty for a
// moment.
constexpr uint32_t unwrittenLockMs = 200;

std::string& lockFolder()
{
    static std::string folder = systemLockFolder;
    return folder;
}

// The name other programs lock the device by: the file name of the device
// itself, through any link that stands for it (/dev/serial/by-id/...).
std::string lockedName(const std::string& devicePath)
{
    char resolved[PATH_MAX];
    std::string path = realpath(devicePath.c_str(), resolved) ? resolved : devicePath;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A process that cannot be signalled for want of permission lives all the
// same.
bool isAlive(int pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

bool exists(const char* path)
{
    struct stat st {};
    return ::lstat(path, &st) == 0;
}

// The first number after leading blanks; 0 without one or when it is out
// of range.
int textOwner(const char* bytes, size_t length)
{
    size_t i = 0;
    while (i < length && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    size_t start = i;
    long long pid = 0;
    for (; i < length && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        pid = pid * 10 + (bytes[i] - '0');
        if (pid > INT_MAX)
            return 0;
    }
    return i > start ? static_cast<int>(pid) : 0;
}

int settledOwnerOf(const char* path)
{
    int owner = deviceLockFile::ownerOf(path);
    if (owner != 0 || !exists(path))
        return owner;
    currentClock().sleep(unwrittenLockMs);
    return deviceLockFile::ownerOf(path);
}

// A lock file naming this process under a private name in the lock folder,
// readable by every program; empty when none can be made there.
std::string makeOwnLock()
{
    std::string name = lockFolder() + "/LTMP.XXXXXX";
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return {};
    char text[16];
    int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    bool written = fchmod(fd, 0644) == 0 && ::write(fd, text, static_cast<size_t>(length)) == length;
    if (::close(fd) != 0)
        written = false;
    if (written)
        return name;
    ::unlink(name.c_str());
    return {};
}

enum class placed { linked, renamed, held, impossible };

// Puts the private lock under the lock's name in one step: linked where
// there is none, renamed over a stale one. A reader never sees the lock
// half written.
placed putInPlace(const std::string& own, const char* path)
{
    if (::link(own.c_str(), path) == 0)
        return placed::linked;
    if (errno != EEXIST)
        return placed::impossible;
    if (isAlive(settledOwnerOf(path)))
        return placed::held;
    return ::rename(own.c_str(), path) == 0 ? placed::renamed : placed::impossible;
}

} // namespace

gstr deviceLockFile::pathFor(const gstrSlice& devicePath)
{
    std::string device(devicePath.data(), static_cast<size_t>(devicePath.length()));
    return gstr((lockFolder() + "/LCK.." + lockedName(device)).c_str());
}

// A FIFO put at the lock's name is not waited on.
int deviceLockFile::ownerOf(const char* lockPath) noexcept
{
    int fd = ::open(lockPath, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char bytes[64];
    ssize_t length = ::read(fd, bytes, sizeof bytes);
    ::close(fd);
    if (length <= 0)
        return 0;
    if (length == static_cast<ssize_t>(sizeof(int)) && std::memchr(bytes, '\0', sizeof(int))) {
        int binary = 0;
        std::memcpy(&binary, bytes, sizeof binary);
        return binary > 0 ? binary : 0;
    }
    return textOwner(bytes, static_cast<size_t>(length));
}

bool deviceLockFile::isHeld(const gstrSlice& devicePath)
{
    gstr path = pathFor(devicePath);
    return isAlive(settledOwnerOf(path.data()));
}

// A lock read back naming another process was put there after this one by
// a taker that does not hold the line's own lock: the next try sees it
// living and gives the line up.
bool deviceLockFile::take(const gstrSlice& devicePath)
{
    release();
    gstr path = pathFor(devicePath);
    for (int tries = 0; tries < 3; ++tries) {
        std::string own = makeOwnLock();
        if (own.empty())
            return true;
        placed result = putInPlace(own, path.data());
        if (result != placed::renamed)
            ::unlink(own.c_str());
        if (result == placed::impossible)
            return true;
        if (result == placed::held)
            return false;
        if (ownerOf(path.data()) == getpid()) {
            path_ = path;
            return true;
        }
    }
    return false;
}

void deviceLockFile::release() noexcept
{
    if (path_.isEmpty())
        return;
    if (ownerOf(path_.data()) == getpid())
        ::unlink(path_.data());
    path_.clear();
}

void deviceLockFile::setFolder(const char* folder) { lockFolder() = folder ? folder : systemLockFolder; }
