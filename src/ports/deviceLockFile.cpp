#include "ports/deviceLockFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

constexpr const char* systemLockFolder = "/var/lock";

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

enum class made { created, exists, impossible };

// Creates the lock file holding this process's id, unless one is there.
made createLock(const std::string& path)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno == EEXIST ? made::exists : made::impossible;
    char text[16];
    int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    bool written = ::write(fd, text, static_cast<size_t>(length)) == length;
    ::close(fd);
    if (written)
        return made::created;
    ::unlink(path.c_str());
    return made::impossible;
}

} // namespace

gstr deviceLockFile::pathFor(const gstrSlice& devicePath)
{
    std::string device(devicePath.data(), static_cast<size_t>(devicePath.length()));
    return gstr((lockFolder() + "/LCK.." + lockedName(device)).c_str());
}

int deviceLockFile::ownerOf(const char* lockPath) noexcept
{
    int fd = ::open(lockPath, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char bytes[32];
    ssize_t length = ::read(fd, bytes, sizeof bytes - 1);
    ::close(fd);
    if (length <= 0)
        return 0;
    bytes[length] = '\0';
    const char* digits = bytes + std::strspn(bytes, " ");
    char* end = nullptr;
    errno = 0;
    long pid = std::strtol(digits, &end, 10);
    bool text = end != digits && errno == 0 && end[std::strspn(end, " \r\n")] == '\0';
    if (text)
        return pid > 0 && pid <= INT_MAX ? static_cast<int>(pid) : 0;
    if (length != static_cast<ssize_t>(sizeof(int)))
        return 0;
    int binary = 0;
    std::memcpy(&binary, bytes, sizeof binary);
    return binary > 0 ? binary : 0;
}

// Another taker may come between a stale lock's removal and the new one's
// creation: a few tries, then the device counts as taken.
bool deviceLockFile::take(const gstrSlice& devicePath)
{
    release();
    gstr path = pathFor(devicePath);
    for (int tries = 0; tries < 3; ++tries) {
        switch (createLock(path.data())) {
        case made::created: path_ = path; return true;
        case made::impossible: return true;
        case made::exists: break;
        }
        if (isAlive(ownerOf(path.data())))
            return false;
        if (::unlink(path.data()) != 0 && errno != ENOENT)
            return true;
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
