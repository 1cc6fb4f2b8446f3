#include "store/fileAttributes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr const char* accessListName = "system.posix_acl_access";

// The value of the named attribute of the file at path; false when it has
// none or it cannot be read (errno tells which).
bool readAttribute(const std::string& path, const char* name, std::string& value)
{
    for (;;) {
        ssize_t size = ::getxattr(path.c_str(), name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(static_cast<size_t>(size));
        ssize_t got = ::getxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<size_t>(got));
            return true;
        }
        // Grown since its size was asked: ask again.
        if (errno != ERANGE)
            return false;
    }
}

// The names of the file's extended attributes, each ending in a NUL.
std::string attributeNames(const std::string& path)
{
    for (;;) {
        ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size <= 0)
            return {};
        std::string names(static_cast<size_t>(size), '\0');
        ssize_t got = ::listxattr(path.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            return names;
        }
        if (errno != ERANGE)
            return {};
    }
}

// Whether the process may set an attribute of that name on its own file:
// the superuser every kind but the system's (which the kernel keeps for
// itself: the access lists are given on their own), other users only
// their own kind.
bool maySet(const std::string& name)
{
    if (name.rfind("user.", 0) == 0)
        return true;
    return ::geteuid() == 0 && (name.rfind("trusted.", 0) == 0 || name.rfind("security.", 0) == 0);
}

void describe(gstr& reason, const char* what, const std::string& path, const char* why)
{
    reason.assign(what);
    reason.append(" ");
    reason.append(path.c_str());
    reason.append(": ");
    reason.append(why);
}

} // namespace

fileAttributes::fileAttributes(const std::string& path, const std::string& shown) : path_(path), shown_(shown)
{
    exists_ = ::stat(path.c_str(), &status_) == 0;
    if (!exists_) {
        mode_t mask = ::umask(0);
        ::umask(mask);
        status_.st_mode = 0666 & ~mask;
        return;
    }
    hasAccessList_ = readAttribute(path, accessListName, accessList_);
    readAttributes();
}

void fileAttributes::readAttributes()
{
    std::string names = attributeNames(path_);
    for (size_t at = 0; at < names.size();) {
        std::string name(names.c_str() + at);
        at += name.size() + 1;
        if (!maySet(name))
            continue;
        std::string value;
        if (readAttribute(path_, name.c_str(), value))
            attributes_.emplace_back(name, std::move(value));
        else
            unreadable_.push_back(name);
    }
}

bool fileAttributes::giveTo(int fd, const std::string& path, gstr& reason, std::vector<std::string>& refused) const
{
    if (exists_ && !giveOwnerAndGroup(fd) && hasAccessList_) {
        describe(reason, "Could not keep the access list of", shown_,
                 "the saved file could not be given the file's owner and group");
        return false;
    }
    refused = unreadable_;
    giveAttributes(fd, refused);
    return giveModeAndAccessList(fd, path, reason);
}

void fileAttributes::giveAgainWhatTheWriteCleared(int fd, std::vector<std::string>& refused) const
{
    for (const attribute& a : attributes_) {
        bool given = std::find(refused.begin(), refused.end(), a.first) == refused.end();
        if (!given || ::fgetxattr(fd, a.first.c_str(), nullptr, 0) >= 0)
            continue;
        if (::fsetxattr(fd, a.first.c_str(), a.second.data(), a.second.size(), 0) != 0)
            refused.push_back(a.first);
    }
}

// Whether the file now has the owner and group wanted. A process that may
// not give it the owner may still give it the group when it is a member.
bool fileAttributes::giveOwnerAndGroup(int fd) const
{
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return false;
    if (made.st_uid == status_.st_uid && made.st_gid == status_.st_gid)
        return true;
    if (::fchown(fd, status_.st_uid, status_.st_gid) == 0)
        return true;
    ::fchown(fd, static_cast<uid_t>(-1), status_.st_gid);
    return false;
}

void fileAttributes::giveAttributes(int fd, std::vector<std::string>& refused) const
{
    for (const attribute& a : attributes_) {
        if (::fsetxattr(fd, a.first.c_str(), a.second.data(), a.second.size(), 0) != 0)
            refused.push_back(a.first);
    }
}

// Changing the owner clears the set-id bits, so the mode is given after it.
// A file that replaces one without an access list loses one it took from
// its folder's default list, which would give access the old file did not
// give (a new station keeps it, as any new file in the folder would); the
// list is removed before the mode is given, so that the group bits are the
// group's and not the list's mask.
bool fileAttributes::giveModeAndAccessList(int fd, const std::string& path, gstr& reason) const
{
    if (exists_ && !hasAccessList_ && ::fremovexattr(fd, accessListName) != 0 && errno != ENODATA && errno != ENOTSUP) {
        describe(reason, "Could not prepare the temporary file", path, std::strerror(errno));
        return false;
    }
    if (::fchmod(fd, status_.st_mode & 07777) != 0) {
        describe(reason, "Could not prepare the temporary file", path, std::strerror(errno));
        return false;
    }
    if (hasAccessList_ && ::fsetxattr(fd, accessListName, accessList_.data(), accessList_.size(), 0) != 0) {
        describe(reason, "Could not keep the access list of", shown_, std::strerror(errno));
        return false;
    }
    return true;
}
