#include "ports/deviceLockFile.h"

#include "foundation/gclock.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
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

constexpr const char* systemSerialLinkFolder = "/dev/serial";

std::string& serialLinkFolder()
{
    static std::string folder = systemSerialLinkFolder;
    return folder;
}

std::string fileNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The device's own file name, through any link that stands for it.
std::string ownName(const std::string& devicePath)
{
    char resolved[PATH_MAX];
    return fileNameOf(realpath(devicePath.c_str(), resolved) ? resolved : devicePath);
}

void addName(std::vector<std::string>& names, std::string name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

// The names programs may lock the device by: first the name it was given
// by and its own name, which this program locks, then the links to it in
// the serial link folders, which it only looks at. How many are kept comes
// back.
size_t lockNames(const std::string& devicePath, std::vector<std::string>& names)
{
    addName(names, fileNameOf(devicePath));
    addName(names, ownName(devicePath));
    size_t kept = names.size();
    struct stat device {};
    if (::stat(devicePath.c_str(), &device) != 0)
        return kept;
    for (const char* kind : {"/by-id", "/by-path"}) {
        std::string folder = serialLinkFolder() + kind;
        DIR* links = ::opendir(folder.c_str());
        if (!links)
            continue;
        while (const dirent* entry = ::readdir(links)) {
            struct stat linked {};
            if (entry->d_name[0] != '.' && ::stat((folder + "/" + entry->d_name).c_str(), &linked) == 0 &&
                linked.st_dev == device.st_dev && linked.st_ino == device.st_ino)
                addName(names, entry->d_name);
        }
        ::closedir(links);
    }
    return kept;
}

std::string lockPath(const std::string& name) { return lockFolder() + "/LCK.." + name; }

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

// What a lock file says of its holder: a process id, none, or, when it is
// there but may not be read, that it cannot say.
constexpr int unreadableLock = -1;

// A FIFO put at the lock's name is not waited on.
int lockOwner(const char* path) noexcept
{
    int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? unreadableLock : 0;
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

// Whether the lock at path keeps the line: it names a living process, or
// cannot be read, which says nothing of its holder being gone.
bool isHeldAt(const std::string& path)
{
    int owner = lockOwner(path.c_str());
    if (owner == 0 && exists(path.c_str())) {
        currentClock().sleep(unwrittenLockMs);
        owner = lockOwner(path.c_str());
    }
    return owner == unreadableLock || isAlive(owner);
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
placed putInPlace(const std::string& own, const std::string& path)
{
    if (::link(own.c_str(), path.c_str()) == 0)
        return placed::linked;
    if (errno != EEXIST)
        return placed::impossible;
    if (isHeldAt(path))
        return placed::held;
    return ::rename(own.c_str(), path.c_str()) == 0 ? placed::renamed : placed::impossible;
}

// A lock read back naming another process was put there after this one by
// a taker that does not hold the line's own lock: the next try sees it
// living and gives the line up.
placed takeLock(const std::string& path)
{
    for (int tries = 0; tries < 3; ++tries) {
        std::string own = makeOwnLock();
        if (own.empty())
            return placed::impossible;
        placed result = putInPlace(own, path);
        if (result != placed::renamed)
            ::unlink(own.c_str());
        if (result == placed::impossible || result == placed::held)
            return result;
        if (deviceLockFile::ownerOf(path.c_str()) == getpid())
            return placed::linked;
    }
    return placed::held;
}

} // namespace

gstr deviceLockFile::pathFor(const gstrSlice& devicePath)
{
    return gstr(lockPath(ownName(std::string(devicePath.view()))).c_str());
}

int deviceLockFile::ownerOf(const char* lockPath) noexcept
{
    int owner = lockOwner(lockPath);
    return owner > 0 ? owner : 0;
}

bool deviceLockFile::isHeld(const gstrSlice& devicePath)
{
    std::vector<std::string> names;
    lockNames(std::string(devicePath.view()), names);
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return isHeldAt(lockPath(name)); });
}

// The names only looked at are looked at again once the kept ones are
// taken: a program that locked the line by a link's name meanwhile keeps
// it.
bool deviceLockFile::take(const gstrSlice& devicePath)
{
    release();
    std::vector<std::string> names;
    size_t kept = lockNames(std::string(devicePath.view()), names);
    for (size_t i = 0; i < kept; ++i) {
        std::string path = lockPath(names[i]);
        placed result = takeLock(path);
        if (result == placed::held) {
            release();
            return false;
        }
        if (result != placed::impossible)
            taken_.push_back(path);
    }
    if (std::any_of(names.begin() + static_cast<long>(kept), names.end(),
                    [](const std::string& name) { return isHeldAt(lockPath(name)); })) {
        release();
        return false;
    }
    return true;
}

void deviceLockFile::release() noexcept
{
    for (const std::string& path : taken_) {
        if (ownerOf(path.c_str()) == getpid())
            ::unlink(path.c_str());
    }
    taken_.clear();
}

void deviceLockFile::setFolder(const char* folder) { lockFolder() = folder ? folder : systemLockFolder; }

void deviceLockFile::setSerialLinkFolder(const char* folder)
{
    serialLinkFolder() = folder ? folder : systemSerialLinkFolder;
}
