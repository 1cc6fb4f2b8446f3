#include "store/safeSave.h"

#include "foundation/gmessageService.h"
#include "foundation/messageBoxes.h"
#include "foundation/textEncodings.h"
#include "store/fileAttributes.h"
#include "store/gstationState.h"
#include "store/savePlace.h"
#include "store/stationFile.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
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

// In a sticky folder others may write, a file that another user made at the
// name first stays theirs: a save over it would keep its owner and mode, and
// hand the station to that user to change before it is next opened. The
// kernel refuses opens of such files for the same reason (its
// protected_regular rule, which spares the folder owner's files too).
bool mayTakeOverTheName(savePlace& place, gstr& reason)
{
    if (place.file() < 0)
        return true;
    uid_t owner = place.fileStatus().st_uid;
    if (owner == ::geteuid())
        return true;
    const struct stat& folder = place.folderStatus();
    if (owner == folder.st_uid || (folder.st_mode & S_ISVTX) == 0 || (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return true;
    reason.assign(place.path().c_str());
    reason.append(" belongs to another user in a folder others may write; the station was not saved");
    return false;
}

// A file nobody may write is the user's sign that it must stay as it is,
// even for a process that could write it.
bool mayReplace(const savePlace& place, gstr& reason)
{
    if (place.file() < 0)
        return true;
    int error = 0;
    if ((place.fileStatus().st_mode & 0222) == 0)
        error = EACCES;
    else if (::faccessat(place.file(), "", W_OK, AT_EMPTY_PATH) != 0)
        error = errno;
    if (error == 0)
        return true;
    describe(reason, "Could not write", place.path(), error);
    return false;
}

// The attributes of the file the save replaces, read through the
// descriptor the walk holds (its /proc name leads to that very file);
// where /proc is not there, by the file's path.
fileAttributes attributesOf(const savePlace& place)
{
    if (place.file() < 0)
        return fileAttributes("", place.path());
    fileAttributes held("/proc/self/fd/" + std::to_string(place.file()), place.path());
    return held.exists() ? held : fileAttributes(place.path(), place.path());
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

// The temporary file of one save, made in the folder the walk holds: every
// step names the file and the station inside that folder, wherever the
// folder went meanwhile, so that what the save made it can also remove.
class temporaryFile {
public:
    explicit temporaryFile(savePlace& place) : place_(place), folder_(place.folder()) {}
    // A save broken off by an exception (no memory) leaves no file behind.
    ~temporaryFile()
    {
        if (fd_ < 0)
            return;
        ::close(fd_);
        if (!gone_ && keepsItsName())
            ::unlinkat(folder_, name_.c_str(), 0);
    }
    temporaryFile(const temporaryFile&) = delete;
    temporaryFile& operator=(const temporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    // Makes the file, its maker's alone (mode 0600); false with reason set
    // when it cannot be made, or when the folder may not lose it again.
    bool make(gstr& reason)
    {
        if (isAppendOnly()) {
            describe(reason, "Could not replace", place_.path(), 0);
            reason.append(": the folder ");
            reason.append(place_.folderPath().c_str());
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
        std::string folderPath = place_.folderPath();
        path_ = (folderPath == "/" ? std::string() : folderPath) + "/" + name_;
        if (fd_ >= 0 && ::fstat(fd_, &made_) == 0)
            return true;
        describe(reason, "Could not create a temporary file in", folderPath, errno);
        return false;
    }

    // Whether its name in the folder leads, without following a symbolic
    // link, to the file made: someone who may write the folder may have
    // put another file or a link in its place.
    bool keepsItsName() const { return leadsToTheFileMade(name_); }

    bool replaceTarget()
    {
        gone_ = ::renameat(folder_, name_.c_str(), folder_, place_.name().c_str()) == 0;
        return gone_;
    }

    // Whether the station's name leads to the saved file.
    bool isAtTheTarget() const { return leadsToTheFileMade(place_.name()); }

    // Removes the file when its name is still its own (a name that leads
    // elsewhere now is someone else's); a file that stays is named in
    // reason.
    void remove(gstr& reason)
    {
        gone_ = true;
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
    bool leadsToTheFileMade(const std::string& name) const
    {
        struct stat named {};
        return ::fstatat(folder_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(named, made_);
    }

    // A folder where files may be added but none renamed or removed: the
    // temporary file could neither replace the target nor go again.
    bool isAppendOnly() const
    {
        int flags = 0;
        return ::ioctl(folder_, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_APPEND_FL) != 0;
    }

    savePlace& place_;
    int folder_;
    std::string name_;
    std::string path_;
    struct stat made_ {};
    int fd_ = -1;
    bool gone_ = false; // renamed onto the target, or removed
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
bool writeAndReplace(savePlace& place, temporaryFile& temporary, const std::string& target,
                     const fileAttributes& old, bool driversOnly, std::vector<std::string>& refused, gstr& reason,
                     failedSave& failure)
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
    if (int error = 0; !place.folderIsAtItsPath(error)) {
        describe(reason, "Could not replace", target, error);
        if (error == 0)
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

// The save up to the saved file in the target's place (target, with the
// attributes it could not keep in refused); false with reason set, and how
// when the target's name was lost, when it is not there.
bool saveThroughTemporaryFile(const gstrSlice& named, bool driversOnly, std::string& target,
                              std::vector<std::string>& refused, gstr& reason, failedSave& how)
{
    savePlace place;
    if (!place.find(std::string(named.view()), reason) || !mayTakeOverTheName(place, reason) ||
        !mayReplace(place, reason))
        return false;
    target = place.path();
    fileAttributes old = attributesOf(place);
    if (!otherNamesMayKeepTheOldStation(target, old))
        return false;
    temporaryFile temporary(place);
    if (!temporary.make(reason))
        return false;
    if (!old.giveTo(temporary.fd(), temporary.path(), reason, refused) ||
        !writeAndReplace(place, temporary, target, old, driversOnly, refused, reason, how)) {
        temporary.remove(reason);
        return false;
    }
    temporary.syncFolder();
    return true;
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
    int modified = stationState().modified;
    std::string target;
    std::vector<std::string> refused;
    bool saved = false;
    try {
        saved = saveThroughTemporaryFile(named, driversOnly, target, refused, reason, how);
    } catch (const std::bad_alloc&) {
        // The temporary file went with the object that made it.
        reason.loadString(outOfMemoryText);
    }
    if (!saved) {
        stationState().modified = modified;
        if (failure)
            *failure = how;
        return false;
    }
    reportRefusedAttributes(target, refused);
    return true;
}
