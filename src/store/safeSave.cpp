#include "store/safeSave.h"

#include "foundation/gmessageService.h"
#include "foundation/messageBoxes.h"
#include "foundation/textEncodings.h"
#include "store/fileAttributes.h"
#include "store/gstationState.h"
#include "store/stationFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void(const std::string&)>& renameHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void describe(gstr& reason, const char* what, const std::string& path, int error)
{
    reason.assign(what);
    reason.append(" ");
    reason.append(path.c_str());
    if (error == 0)
        return;
    reason.append(": ");
    reason.append(std::strerror(error));
}

// A link another user put at the name could lead the save to any file the
// saver may write. A link is followed only where its owner could not have
// put it there against the saver's will: the saver's own link, a link of
// the folder's owner, or one in a folder nobody but its owner may write.
// This is the rule the kernel applies to links in sticky folders, applied
// here to every folder others may write.
bool linkIsTrusted(const std::string& link, const struct stat& status)
{
    if (status.st_uid == ::geteuid())
        return true;
    struct stat folder {};
    if (::stat(folderOf(link).c_str(), &folder) != 0)
        return false;
    return status.st_uid == folder.st_uid || (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What the link at path leads to, read from the very link whose owner was
// checked; false when path is no link (or none that can be read).
bool trustedLinkText(const std::string& path, std::string& text, bool& trusted)
{
    int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool isLink = ::fstat(fd, &st) == 0 && S_ISLNK(st.st_mode);
    if (isLink) {
        trusted = linkIsTrusted(path, st);
        text.assign(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlinkat(fd, "", text.data(), text.size());
        isLink = n > 0 && static_cast<size_t>(n) < text.size();
        text.resize(isLink ? static_cast<size_t>(n) : 0);
    }
    ::close(fd);
    return isLink;
}

// The file a save replaces: where the chain of symbolic links from named
// ends (a missing file at its end is made). False with reason set when a
// link of the chain is another user's.
bool finalTarget(const std::string& named, std::string& target, gstr& reason)
{
    constexpr int mostLinks = 40;
    target = named;
    for (int hop = 0; hop < mostLinks; ++hop) {
        std::string link;
        bool trusted = false;
        if (!trustedLinkText(target, link, trusted))
            return true;
        if (!trusted) {
            reason.assign(target.c_str());
            reason.append(" is a link made by another user; the station was not saved");
            return false;
        }
        target = link[0] == '/' ? link : folderOf(target) + "/" + link;
    }
    return true;
}

// Only a regular file is replaced: a pipe, a device node or a folder at the
// path is not the user's station file, and a loop of links leads to no file
// at all. A path that does not exist yet makes a new file.
bool isStationFilePath(const std::string& named, const std::string& target, gstr& reason)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno != ELOOP)
            return true;
        describe(reason, "Could not replace", named, ELOOP);
        return false;
    }
    if (S_ISREG(st.st_mode))
        return true;
    if (S_ISDIR(st.st_mode)) {
        describe(reason, "Could not replace", target, EISDIR);
        return false;
    }
    describe(reason, "Could not replace", target, 0);
    reason.append(": Not a regular file");
    return false;
}

// A file nobody may write is the user's sign that it must stay as it is,
// even for a process that could write it.
bool mayReplace(const std::string& target, gstr& reason)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return true;
    int error = 0;
    if ((st.st_mode & 0222) == 0)
        error = EACCES;
    else if (::access(target.c_str(), W_OK) != 0)
        error = errno;
    if (error == 0)
        return true;
    describe(reason, "Could not write", target, error);
    return false;
}

// The other names of a hard-linked station lead to the file the save
// replaces, and go on leading to it: only this name gets the new station.
// Writing the station into the shared file in place would keep them all,
// but a save broken off then leaves half a station under every name; so
// the save keeps its rename, and the user says whether it goes ahead.
bool otherNamesMayKeepTheOldStation(const std::string& target, const fileAttributes& old)
{
    if (old.linkCount() <= 1)
        return true;
    gstr others;
    if (old.linkCount() == 2)
        others.assign("another name");
    else
        others.format("%d other names", static_cast<int>(old.linkCount() - 1));
    gstr text;
    text.format("\"%s\" has %s (hard links). Saving gives the station to this name only: the other names keep "
                "the station as it was.\n\nSave it anyway?",
                pathAsText(gstrSlice(target.c_str())), others);
    return messageService().messageBox(text, gbuttons::yesNo, gicon::question, 0) == ganswer::yes;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The temporary file of one save and the folder it is made in, held open:
// every step names the file inside that folder, wherever the folder went
// meanwhile, so that what the save made it can also remove.
class temporaryFile {
public:
    explicit temporaryFile(const std::string& target) : target_(target), folderPath_(folderOf(target)) {}
    ~temporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (folder_ >= 0)
            ::close(folder_);
    }
    temporaryFile(const temporaryFile&) = delete;
    temporaryFile& operator=(const temporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    // Makes the file, its maker's alone (mode 0600); false with reason set
    // when it cannot be made, or when the folder may not lose it again.
    bool make(gstr& reason)
    {
        folder_ = ::open(folderPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder the user may write but not list is held by its path
        // alone; its flags and its sync are then the system's business.
        if (folder_ < 0 && errno == EACCES)
            folder_ = ::open(folderPath_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0) {
            describe(reason, "Could not create a temporary file in", folderPath_, errno);
            return false;
        }
        if (isAppendOnly()) {
            describe(reason, "Could not replace", target_, 0);
            reason.append(": the folder ");
            reason.append(folderPath_.c_str());
            reason.append(" is append-only");
            return false;
        }
        static std::mt19937 draw{std::random_device{}()};
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::uniform_int_distribution<size_t> letter(0, sizeof letters - 2);
        for (int attempt = 0; attempt < 100; ++attempt) {
            name_ = "stn";
            for (int i = 0; i < 6; ++i)
                name_ += letters[letter(draw)];
            fd_ = ::openat(folder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        path_ = (folderPath_ == "/" ? std::string() : folderPath_) + "/" + name_;
        if (fd_ >= 0)
            return true;
        describe(reason, "Could not create a temporary file in", folderPath_, errno);
        return false;
    }

    // Whether its name in the folder leads, without following a symbolic
    // link, to the file open as fd: someone who may write the folder may
    // have put another file or a link in its place.
    bool keepsItsName() const
    {
        struct stat named {};
        struct stat open {};
        return ::fstatat(folder_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd_, &open) == 0 &&
               sameFile(named, open);
    }

    // Whether the folder's path still leads to the folder the file is in.
    bool folderKeepsItsPath() const
    {
        struct stat named {};
        struct stat open {};
        return ::stat(folderPath_.c_str(), &named) == 0 && ::fstat(folder_, &open) == 0 && sameFile(named, open);
    }

    bool replaceTarget() const { return ::renameat(folder_, name_.c_str(), folder_, nameOf(target_).c_str()) == 0; }

    // Whether the target's path leads to the saved file.
    bool isAtTheTarget() const
    {
        struct stat named {};
        struct stat open {};
        return ::lstat(target_.c_str(), &named) == 0 && ::fstat(fd_, &open) == 0 && sameFile(named, open);
    }

    // Removes the file when its name is still its own (a name that leads
    // elsewhere now is someone else's); a file that stays is named in
    // reason.
    void remove(gstr& reason) const
    {
        if (!keepsItsName() || ::unlinkat(folder_, name_.c_str(), 0) == 0)
            return;
        int error = errno;
        reason.append("; the temporary file ");
        reason.append(path_.c_str());
        reason.append(" could not be removed: ");
        reason.append(std::strerror(error));
    }

    // The rename is on disk once the folder is; a failure here cannot undo
    // it.
    void syncFolder() const { ::fsync(folder_); }

private:
    // A folder where files may be added but none renamed or removed: the
    // temporary file could neither replace the target nor go again.
    bool isAppendOnly() const
    {
        int flags = 0;
        return ::ioctl(folder_, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    }

    std::string target_;
    std::string folderPath_;
    std::string name_;
    std::string path_;
    int folder_ = -1;
    int fd_ = -1;
};

// The saved station lacks the extended attributes named: the user learns
// which, since programs that read them find them no longer.
void reportRefusedAttributes(const std::string& target, std::vector<std::string> refused)
{
    if (refused.empty())
        return;
    std::sort(refused.begin(), refused.end());
    gstr text;
    text.format("\"%s\" was saved without these extended attributes, which could not be kept:",
                pathAsText(gstrSlice(target.c_str())));
    for (const std::string& name : refused) {
        text.append("\n");
        text.append(name.c_str());
    }
    warningBox(text);
}

// Writes the station into the temporary file and puts it in the target's
// place; false with reason set (and failure when the target's name was
// lost) when the target was not replaced by it.
bool writeAndReplace(const temporaryFile& temporary, const std::string& target, const fileAttributes& old,
                     bool driversOnly, std::vector<std::string>& refused, gstr& reason, failedSave& failure)
{
    int writer = ::fcntl(temporary.fd(), F_DUPFD_CLOEXEC, 0);
    if (writer < 0) {
        describe(reason, "Could not write the temporary file", temporary.path(), errno);
        return false;
    }
    int error = 0;
    int result = saveObjectFileInto(writer, gstrSlice(temporary.path().c_str()), driversOnly, &error);
    if (result != gsaveError::none) {
        describe(reason, "Could not write the temporary file", temporary.path(), error);
        return false;
    }
    old.giveAgainWhatTheWriteCleared(temporary.fd(), refused);
    if (!temporary.folderKeepsItsPath()) {
        describe(reason, "Could not replace", target, 0);
        reason.append(": its folder was moved or replaced while the station was written");
        return false;
    }
    if (!temporary.keepsItsName()) {
        describe(reason, "Could not replace", target, 0);
        reason.append(": the temporary file ");
        reason.append(temporary.path().c_str());
        reason.append(" was replaced by another file while the station was written");
        return false;
    }
    if (!temporary.replaceTarget()) {
        describe(reason, "Could not replace", target, errno);
        return false;
    }
    if (renameHook())
        renameHook()(target);
    if (temporary.isAtTheTarget())
        return true;
    describe(reason, "Could not replace", target, 0);
    reason.append(": another file took the place of the saved station");
    failure = failedSave::pathLost;
    return false;
}

} // namespace

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void setSaveRenameHook(std::function<void(const std::string&)> hook) { renameHook() = std::move(hook); }

bool saveObjectFileSafely(const gstrSlice& named, bool driversOnly, gstr& reason, failedSave* failure)
{
    failedSave how = failedSave::leftAsItWas;
    if (failure)
        *failure = how;
    reason.clear();
    std::string path(named.view());
    std::string target;
    if (!finalTarget(path, target, reason) || !isStationFilePath(path, target, reason) || !mayReplace(target, reason))
        return false;
    fileAttributes old(target);
    if (!otherNamesMayKeepTheOldStation(target, old))
        return false;
    temporaryFile temporary(target);
    if (!temporary.make(reason))
        return false;
    int modified = stationState().modified;
    std::vector<std::string> refused;
    bool saved = old.giveTo(temporary.fd(), temporary.path(), reason, refused) &&
                 writeAndReplace(temporary, target, old, driversOnly, refused, reason, how);
    if (!saved) {
        temporary.remove(reason);
        stationState().modified = modified;
        if (failure)
            *failure = how;
        return false;
    }
    temporary.syncFolder();
    reportRefusedAttributes(target, refused);
    return true;
}
