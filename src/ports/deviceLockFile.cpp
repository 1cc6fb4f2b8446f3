#include "ports/deviceLockFile.h"

#include "ports/devicePaths.h"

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

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr const char* systemLockFolder = "/var/lock";

std::string& lockFolder()
{
    static std::string folder = systemLockFolder;
    return folder;
}

// The folder whose paths name devices.
constexpr const char* deviceFolder = "/dev";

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

std::string withSlashesMade(std::string path, char separator)
{
    std::replace(path.begin(), path.end(), '/', separator);
    return path;
}

// The lock named by device numbers: the major number of the file system
// holding the device folder, then the device's major and minor numbers.
std::string deviceNumberLock(dev_t device)
{
    struct stat folder {};
    if (::stat(deviceFolder, &folder) != 0)
        return {};
    char name[64];
    std::snprintf(name, sizeof name, "LK.%03u.%03u.%03u", major(folder.st_dev), major(device), minor(device));
    return name;
}

// The names of the lock files programs may hold the device under. A
// program locks a line by the name it was given in one of three ways: by
// the name's last part ("LCK..ttyUSB0", "LCK..usb-...-port0"), or by its
// whole path below the device folder with each slash made an underscore
// ("LCK..serial_by-id_usb-...-port0") or a colon
// ("LCK..serial:by-id:usb-...-port0"); lock libraries add a lock named by
// device numbers. A line goes by the name it was given, its own name and
// every path in the device folder that leads to it.
std::vector<std::string> lockNames(const std::string& devicePath)
{
    std::vector<std::string> names;
    addName(names, "LCK.." + fileNameOf(devicePath));
    addName(names, "LCK.." + ownName(devicePath));
    struct stat device {};
    if (::stat(devicePath.c_str(), &device) != 0 || !S_ISCHR(device.st_mode))
        return names;
    for (const std::string& path : devicePathsBelow(deviceFolder, device.st_rdev)) {
        addName(names, "LCK.." + fileNameOf(path));
        addName(names, "LCK.." + withSlashesMade(path, '_'));
        addName(names, "LCK.." + withSlashesMade(path, ':'));
    }
    std::string byNumbers = deviceNumberLock(device.st_rdev);
    if (!byNumbers.empty())
        addName(names, byNumbers);
    return names;
}

std::string lockPath(const std::string& name) { return lockFolder() + "/" + name; }

// A process that cannot be signalled for want of permission lives all the
// same.
bool isAlive(int pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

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

// A lock of 2, 4 or 8 bytes with a NUL among them holds a binary id: no
// text lock holds a NUL, and no process id fills all the bytes of one.
bool isBinaryLock(const char* bytes, size_t length)
{
    return (length == sizeof(int16_t) || length == sizeof(int32_t) || length == sizeof(int64_t)) &&
           std::memchr(bytes, '\0', length);
}

// The binary id in the machine's byte order, as long as the lock is; 0
// when it is out of range.
int binaryOwner(const char* bytes, size_t length)
{
    int64_t id = 0;
    if (length == sizeof(int16_t)) {
        int16_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        id = value;
    } else if (length == sizeof(int32_t)) {
        int32_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        id = value;
    } else {
        std::memcpy(&id, bytes, sizeof id);
    }
    return id > 0 && id <= INT_MAX ? static_cast<int>(id) : 0;
}

// What a lock file says of its holder: a process id, that there is no lock,
// or that there is one that names nobody this program can judge: it may not
// be read, it is no regular file, or it holds no id in any form a program
// writes (empty, no number, a length no binary id has). Such a lock says
// nothing of its holder being gone, so it is held.
constexpr int noLock = 0;
constexpr int holderUnknown = -1;

// A FIFO put at the lock's name is not waited on. A name too long for the
// lock folder holds no lock: no program can have made one there.
int lockOwner(const char* path) noexcept
{
    int fd = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENAMETOOLONG ? noLock : holderUnknown;
    struct stat status {};
    char bytes[64];
    size_t length = 0;
    bool readable = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    while (readable && length < sizeof bytes) {
        ssize_t got = ::read(fd, bytes + length, sizeof bytes - length);
        if (got == 0)
            break;
        if (got < 0 && errno != EINTR)
            readable = false;
        length += got > 0 ? static_cast<size_t>(got) : 0;
    }
    ::close(fd);
    if (!readable || length == 0)
        return holderUnknown;
    int owner = isBinaryLock(bytes, length) ? binaryOwner(bytes, length) : textOwner(bytes, length);
    return owner > 0 ? owner : holderUnknown;
}

// Whether the lock at path keeps the line: it names a living process, or
// nobody whose end could be seen.
bool isHeldAt(const std::string& path)
{
    int owner = lockOwner(path.c_str());
    return owner == holderUnknown || isAlive(owner);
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

enum class placed { linked, renamed, held, gone, impossible };

// Puts the private lock under the lock's name in one step: linked where
// there is none, renamed over one whose owner is seen to be gone. A reader
// never sees the lock half written. A lock that went meanwhile is tried
// again.
placed putInPlace(const std::string& own, const std::string& path)
{
    if (::link(own.c_str(), path.c_str()) == 0)
        return placed::linked;
    if (errno != EEXIST)
        return placed::impossible;
    int owner = lockOwner(path.c_str());
    if (owner == noLock)
        return placed::gone;
    if (owner == holderUnknown || isAlive(owner))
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
        if (result != placed::gone && deviceLockFile::ownerOf(path.c_str()) == getpid())
            return placed::linked;
    }
    return placed::held;
}

} // namespace

gstr deviceLockFile::pathFor(const gstrSlice& devicePath)
{
    return gstr(lockPath("LCK.." + ownName(std::string(devicePath.view()))).c_str());
}

int deviceLockFile::ownerOf(const char* lockPath) noexcept
{
    int owner = lockOwner(lockPath);
    return owner > 0 ? owner : 0;
}

bool deviceLockFile::isHeld(const gstrSlice& devicePath)
{
    std::vector<std::string> names = lockNames(std::string(devicePath.view()));
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return isHeldAt(lockPath(name)); });
}

bool deviceLockFile::take(const gstrSlice& devicePath)
{
    release();
    for (const std::string& name : lockNames(std::string(devicePath.view()))) {
        std::string path = lockPath(name);
        placed result = takeLock(path);
        if (result == placed::held) {
            release();
            return false;
        }
        if (result != placed::impossible)
            taken_.push_back(path);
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
