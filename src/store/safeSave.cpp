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
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const gstrSlice& path)
{
    std::string p(path.view());
    size_t slash = p.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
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

// The file a save replaces: where the chain of symbolic links from path
// ends (a missing file at its end is made).
std::string finalTarget(const std::string& path)
{
    constexpr int mostLinks = 40;
    std::string current = path;
    for (int hop = 0; hop < mostLinks; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size())
            return current;
        link.resize(static_cast<size_t>(n));
        current = link[0] == '/' ? link : folderOf(gstrSlice(current.c_str())) + "/" + link;
    }
    return current;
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

// Makes the temporary file, open as fd, its maker's alone (mode 0600);
// false with reason set when it cannot be made.
bool makeTemporary(const gstrSlice& target, std::string& temporary, int& fd, gstr& reason)
{
    std::string folder = folderOf(target);
    temporary = (folder == "/" ? std::string() : folder) + "/stnXXXXXX";
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd >= 0)
        return true;
    describe(reason, "Could not create a temporary file in", folder, errno);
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

// Whether the name leads, without following a symbolic link, to the file
// open as fd: someone with write access to the folder may have put another
// file or a link in its place.
bool namesTheFile(const std::string& name, int fd)
{
    struct stat named {};
    struct stat open {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// The rename is on disk once the folder is; a failure here cannot undo it.
void syncFolder(const gstrSlice& target)
{
    int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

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

// Writes the station into the temporary file through fd and puts it in
// the target's place; false with reason set when the target was not
// replaced by it.
bool writeAndReplace(int fd, const std::string& temporary, const std::string& target, bool driversOnly, gstr& reason)
{
    int writer = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (writer < 0) {
        describe(reason, "Could not write the temporary file", temporary, errno);
        return false;
    }
    int error = 0;
    int result = saveObjectFileInto(writer, gstrSlice(temporary.c_str()), driversOnly, &error);
    if (result != gsaveError::none) {
        describe(reason, "Could not write the temporary file", temporary, error);
        return false;
    }
    if (!namesTheFile(temporary, fd)) {
        describe(reason, "Could not replace", target, 0);
        reason.append(": the temporary file ");
        reason.append(temporary.c_str());
        reason.append(" was replaced by another file while the station was written");
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        describe(reason, "Could not replace", target, errno);
        return false;
    }
    if (namesTheFile(target, fd))
        return true;
    describe(reason, "Could not replace", target, 0);
    reason.append(": another file took the place of the saved station");
    return false;
}

} // namespace

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool saveObjectFileSafely(const gstrSlice& named, bool driversOnly, gstr& reason)
{
    std::string target = finalTarget(std::string(named.view()));
    reason.clear();
    if (!isStationFilePath(std::string(named.view()), target, reason) || !mayReplace(target, reason))
        return false;
    fileAttributes old(target);
    if (!otherNamesMayKeepTheOldStation(target, old))
        return false;
    std::string temporary;
    int fd = -1;
    if (!makeTemporary(gstrSlice(target.c_str()), temporary, fd, reason))
        return false;
    int modified = stationState().modified;
    std::vector<std::string> refused;
    bool saved = old.giveTo(fd, temporary, reason, refused) &&
                 writeAndReplace(fd, temporary, target, driversOnly, reason);
    // A name that leads elsewhere now is someone else's: it stays.
    if (!saved && namesTheFile(temporary, fd))
        ::unlink(temporary.c_str());
    ::close(fd);
    if (!saved) {
        stationState().modified = modified;
        return false;
    }
    syncFolder(gstrSlice(target.c_str()));
    reportRefusedAttributes(target, refused);
    return true;
}
