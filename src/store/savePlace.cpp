#include "store/savePlace.h"

#include "foundation/textEncodings.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// As the kernel allows when it follows links itself.
constexpr int mostLinksOnTheWay = 40;

const char* const madeByAnother = " is a link made by another user; the station was not saved";

// The message opening gives a path that can name no file.
constexpr int invalidPathMessage = 10061;

// The components of path still to walk, the next one last; "." and empty
// ones name no step.
void pushComponents(const std::string& path, std::vector<std::string>& rest)
{
    size_t end = path.size();
    while (end > 0) {
        size_t slash = path.rfind('/', end - 1);
        size_t start = slash == std::string::npos ? 0 : slash + 1;
        std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            rest.push_back(std::move(part));
        if (slash == std::string::npos)
            break;
        end = slash;
    }
}

void describeFailure(gstr& reason, const char* what, const std::string& path, int error)
{
    reason.assign(what);
    reason.append(" ");
    reason.append(path.c_str());
    reason.append(": ");
    reason.append(std::strerror(error));
}

// A name that can only be a folder's (it ends in a slash, or in "/."): the
// station is never saved beside it under the name before the slash, but
// refused as opening such a name is.
bool namesAFolder(const std::string& named)
{
    size_t length = named.size();
    return (length >= 1 && named[length - 1] == '/') || (length >= 2 && named.compare(length - 2, 2, "/.") == 0);
}

// The folders of a path that has no link in them, opened in one step from
// the folder from: the save of a path without links costs no walk. -1
// where one is a link, cannot be listed, or the kernel knows no openat2:
// the walk then goes by hand.
int openFolderWithoutLinks(int from, const std::string& folder)
{
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    return static_cast<int>(::syscall(SYS_openat2, from, folder.c_str(), &how, sizeof how));
}

// The folder at path, held by O_PATH, opened a few components at a time,
// each part from the folder the part before led to: a path past the
// system's limit is opened as any other. Links are followed, as a lookup
// by the path would follow them. -1 with errno set when it cannot be
// opened, ENAMETOOLONG where a single name is longer than a folder may
// hold.
int openFolderInParts(const std::string& path)
{
    int held = AT_FDCWD;
    size_t at = 0;
    do {
        size_t end = path.size();
        if (end - at >= PATH_MAX) {
            // A single name longer than a call may take goes whole: its open
            // fails with ENAMETOOLONG like any other that fails.
            size_t slash = path.rfind('/', at + PATH_MAX - 2);
            if (slash != std::string::npos && slash > at)
                end = slash;
        }
        std::string part = path.empty() ? "." : path.substr(at, end - at);
        int next = ::openat(held, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        int error = errno;
        if (held != AT_FDCWD)
            ::close(held);
        if (next < 0) {
            errno = error;
            return -1;
        }
        held = next;
        // The next part is named from the folder held, never from the root.
        at = path.find_first_not_of('/', end);
    } while (at != std::string::npos);
    return held;
}

// What the link held by fd says; empty when it cannot be read.
std::string linkText(int fd, const struct stat& status)
{
    std::string text(static_cast<size_t>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
    ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
    text.resize(n > 0 && static_cast<size_t>(n) < text.size() ? static_cast<size_t>(n) : 0);
    return text;
}

} // namespace

savePlace::~savePlace()
{
    if (file_ >= 0)
        ::close(file_);
    if (folder_ >= 0)
        ::close(folder_);
}

bool savePlace::find(const std::string& named, gstr& reason)
{
    if (namesAFolder(named)) {
        reason.loadString(invalidPathMessage);
        reason.replaceAll("%1", pathAsText(gstrSlice(named.c_str())), false, true);
        return false;
    }
    size_t slash = named.rfind('/');
    std::vector<std::string> rest;
    int fd = openFolderWithoutLinks(AT_FDCWD, slash == std::string::npos ? "." : named.substr(0, slash + 1));
    if (fd >= 0) {
        holdFolder(fd);
        folderReadable_ = true;
        folderText_ = slash == std::string::npos ? "" : named.substr(0, slash + 1);
        pushComponents(named.substr(slash + 1), rest);
    } else {
        startAt(!named.empty() && named[0] == '/');
        pushComponents(named, rest);
    }
    if (!walk(std::move(rest), named, reason) || !linksLeadToTheirMakers(reason) || !isStationFile(reason))
        return false;
    // The folder is listed and synced through a descriptor that may read
    // it; one the saver may write but not list is held by its path alone.
    if (!folderReadable_) {
        fd = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            holdFolder(fd);
    }
    return true;
}

// Holds the root folder or the current one to walk from.
void savePlace::startAt(bool root)
{
    holdFolder(::open(root ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    folderText_.clear();
    if (root)
        folderText_.push_back('/');
}

// Most links lead to a path without further links: where the rest of the
// way up to the name has none, its folders are opened in one step.
void savePlace::skipFolders(std::vector<std::string>& rest)
{
    if (rest.size() < 2)
        return;
    std::string folders;
    for (size_t i = rest.size(); i > 1; --i)
        folders += rest[i - 1] + "/";
    int fd = openFolderWithoutLinks(folder_, folders);
    if (fd < 0)
        return;
    holdFolder(fd);
    folderReadable_ = true;
    folderText_ += folders;
    rest.erase(rest.begin() + 1, rest.end());
}

void savePlace::holdFolder(int fd) noexcept
{
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = fd;
    folderReadable_ = false;
}

// Each step opens one component inside the folder held, without following
// it: a folder is held in its turn, a link is judged by its maker and its
// text walked from the folder that holds it (or from the root), and the
// last component is the station's name, with or without a file there.
bool savePlace::walk(std::vector<std::string> rest, const std::string& named, gstr& reason)
{
    int links = 0;
    while (!rest.empty() && folder_ >= 0) {
        std::string part = std::move(rest.back());
        rest.pop_back();
        bool last = rest.empty();
        int fd = ::openat(folder_, part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (fd >= 0 && ::fstat(fd, &status) != 0) {
            ::close(fd);
            fd = -1;
        }
        if (fd < 0) {
            if (last && errno == ENOENT && part != "..") {
                name_ = part;
                return true;
            }
            // A name longer than a folder may hold is the station's, not
            // its folder's, fault.
            if (last && errno == ENAMETOOLONG) {
                describeFailure(reason, "Could not create", folderText_ + part, errno);
                return false;
            }
            // The folder that was to hold the station, as far as the way
            // is known.
            std::string folder = folderText_ + (last ? "" : part);
            for (size_t i = rest.size(); i > 1; --i)
                folder += "/" + rest[i - 1];
            name_.clear();
            folderText_ = folder.empty() || folder.back() == '/' ? folder : folder + "/";
            describeFailure(reason, "Could not create a temporary file in", folderPath(), errno);
            return false;
        }
        if (S_ISLNK(status.st_mode)) {
            std::string text = linkText(fd, status);
            ::close(fd);
            if (++links > mostLinksOnTheWay || text.empty()) {
                describeFailure(reason, "Could not replace", named, text.empty() ? ENOENT : ELOOP);
                return false;
            }
            if (status.st_uid != ::geteuid() && status.st_uid != 0)
                othersLinks_.push_back({folderText_ + part, status.st_uid});
            if (text[0] == '/')
                startAt(true);
            pushComponents(text, rest);
            skipFolders(rest);
            continue;
        }
        if (last && part != "..") {
            name_ = part;
            file_ = fd;
            fileStatus_ = status;
            return true;
        }
        if (!S_ISDIR(status.st_mode)) {
            ::close(fd);
            describeFailure(reason, "Could not create a temporary file in", folderText_ + part, ENOTDIR);
            return false;
        }
        holdFolder(fd);
        folderText_ += part + "/";
    }
    // The way ends at a folder ("..", or "/" alone).
    describeFailure(reason, "Could not replace", folderPath(), folder_ >= 0 ? EISDIR : errno);
    return false;
}

// Only a regular file is replaced: a pipe, a device node or a folder at the
// name is not the user's station file.
bool savePlace::isStationFile(gstr& reason) const
{
    if (file_ < 0 || S_ISREG(fileStatus_.st_mode))
        return true;
    if (S_ISDIR(fileStatus_.st_mode)) {
        describeFailure(reason, "Could not replace", path(), EISDIR);
        return false;
    }
    reason.assign("Could not replace ");
    reason.append(path().c_str());
    reason.append(": Not a regular file");
    return false;
}

// The place the save writes belongs to the maker of every other user's
// link on the way, or the first that does not is named.
bool savePlace::linksLeadToTheirMakers(gstr& reason)
{
    for (const madeLink& link : othersLinks_) {
        uid_t owner = file_ >= 0 ? fileStatus_.st_uid : folderStatus().st_uid;
        if (owner != link.maker) {
            reason.assign(link.path.c_str());
            reason.append(madeByAnother);
            return false;
        }
    }
    return true;
}

bool savePlace::folderIsAtItsPath(int& error)
{
    error = 0;
    int fd = openFolderInParts(folderPath());
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            error = errno;
        return false;
    }
    struct stat named {};
    const struct stat& held = folderStatus();
    bool same = ::fstat(fd, &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    ::close(fd);
    return same;
}

const struct stat& savePlace::folderStatus()
{
    if (!folderStatusRead_)
        folderStatusRead_ = ::fstat(folder_, &folderStatus_) == 0;
    return folderStatus_;
}

std::string savePlace::folderPath() const
{
    if (folderText_.empty())
        return ".";
    if (folderText_.size() == 1)
        return folderText_;
    return folderText_.substr(0, folderText_.size() - 1);
}
