#include "ports/devicePaths.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Folders in /dev nest a few deep (disk/by-id, serial/by-path, bus/usb/001);
// the bound only keeps a strange tree from holding the walk.
constexpr int deepestFolder = 16;
// As many links as the system follows in one path.
constexpr int mostLinksFollowed = 40;

std::vector<std::string> partsOf(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

std::string pathOf(const std::vector<std::string>& parts)
{
    std::string path;
    for (const std::string& part : parts)
        path += "/" + part;
    return path.empty() ? "/" : path;
}

class deviceFolderWalk {
public:
    deviceFolderWalk(const std::string& folder, dev_t device) : root_(partsOf(folder)), device_(device) {}

    std::vector<std::string> run(const std::string& folder)
    {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0)
            visit(fd, {}, 0);
        return std::move(found_);
    }

private:
    // Takes the folder's descriptor.
    void visit(int fd, const std::vector<std::string>& below, int depth)
    {
        struct stat folder {};
        if (::fstat(fd, &folder) != 0 || (folder.st_mode & S_IWOTH) ||
            !visited_.insert({folder.st_dev, folder.st_ino}).second) {
            ::close(fd);
            return;
        }
        DIR* entries = ::fdopendir(fd);
        if (!entries) {
            ::close(fd);
            return;
        }
        while (const dirent* entry = ::readdir(entries)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            unsigned char type = entry->d_type;
            struct stat node {};
            if (type == DT_UNKNOWN) {
                if (::fstatat(::dirfd(entries), name.c_str(), &node, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;
                type = IFTODT(node.st_mode);
            }
            std::vector<std::string> path = below;
            path.push_back(name);
            if (type == DT_DIR && depth < deepestFolder) {
                int sub = ::openat(::dirfd(entries), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0)
                    visit(sub, path, depth + 1);
            } else if ((type == DT_CHR && endsAtDevice(::dirfd(entries), name, AT_SYMLINK_NOFOLLOW)) ||
                       (type == DT_LNK && endsAtDevice(::dirfd(entries), name, 0) && leadsToDevice(path))) {
                found_.push_back(pathOf(path).substr(1));
            }
        }
        ::closedir(entries);
    }

    // Whether the node at the name is the device; with flags 0 through any
    // links, followed as the system follows them (a look, not an open).
    // Most links lead elsewhere, and one look settles them.
    bool endsAtDevice(int folder, const std::string& name, int flags) const
    {
        struct stat node {};
        return ::fstatat(folder, name.c_str(), &node, flags) == 0 && S_ISCHR(node.st_mode) &&
               node.st_rdev == device_;
    }

    // Whether a place on a link's way is the device folder, below it, or
    // one of the folders above it on the way down to it: "/dev/ttyUSB0"
    // passes through "/", "../../dev/ttyUSB0" from /dev/serial too, and
    // neither turns off anywhere else.
    bool isInFolder(const std::vector<std::string>& at) const
    {
        size_t common = std::min(at.size(), root_.size());
        return std::equal(at.begin(), at.begin() + static_cast<std::ptrdiff_t>(common), root_.begin());
    }
    bool isAboveOrAtFolder(const std::vector<std::string>& at) const
    {
        return at.size() <= root_.size() && isInFolder(at);
    }

    // Follows the link below the folder one part at a time, as the system
    // would, but gives up where the way leaves the folder or takes more
    // links than the system follows.
    bool leadsToDevice(const std::vector<std::string>& below) const
    {
        std::vector<std::string> at = root_;
        at.insert(at.end(), below.begin(), below.end() - 1);
        std::deque<std::string> rest{below.back()};
        int linksFollowed = 0;
        while (!rest.empty()) {
            std::string part = std::move(rest.front());
            rest.pop_front();
            if (part == ".")
                continue;
            if (part == "..") {
                if (!at.empty())
                    at.pop_back();
                continue;
            }
            at.push_back(std::move(part));
            if (!isInFolder(at))
                return false;
            if (isAboveOrAtFolder(at))
                continue;
            std::string path = pathOf(at);
            struct stat node {};
            if (::lstat(path.c_str(), &node) != 0)
                return false;
            if (S_ISLNK(node.st_mode)) {
                char target[PATH_MAX];
                ssize_t length = ::readlink(path.c_str(), target, sizeof target);
                if (++linksFollowed > mostLinksFollowed || length <= 0 ||
                    static_cast<size_t>(length) >= sizeof target)
                    return false;
                at.pop_back();
                if (target[0] == '/')
                    at.clear();
                std::vector<std::string> parts = partsOf(std::string(target, static_cast<size_t>(length)));
                rest.insert(rest.begin(), parts.begin(), parts.end());
            } else if (rest.empty()) {
                return S_ISCHR(node.st_mode) && node.st_rdev == device_;
            } else if (!S_ISDIR(node.st_mode)) {
                return false;
            }
        }
        return false;
    }

    std::vector<std::string> root_;
    dev_t device_;
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::vector<std::string> found_;
};

} // namespace

std::vector<std::string> devicePathsBelow(const std::string& folder, dev_t device)
{
    return deviceFolderWalk(folder, device).run(folder);
}
