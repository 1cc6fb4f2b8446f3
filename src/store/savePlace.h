#pragma once

#include "foundation/gstr.h"

#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// Where a save puts the station: the folder that holds the station's file,
// held open, and the file's name in it. The path the user named is walked
// one component at a time from a held folder, each symbolic link met (at a
// folder of the path or at the name) read through the very descriptor whose
// maker was seen, so that once found, nothing of the way is looked up by
// its path again: a folder of the path swapped for a link meanwhile leads
// the save nowhere else.
//
// A link made by the saver or by the superuser may lead anywhere. A link
// another user made leads the save only to a file that user owns, or, for
// a file still to be made, into a folder that user owns: whoever may write
// a folder of the path cannot make the save replace or make a file of
// someone else.
class savePlace {
public:
    savePlace() noexcept = default;
    ~savePlace();
    savePlace(const savePlace&) = delete;
    savePlace& operator=(const savePlace&) = delete;

    // Finds where named leads. False with reason set when named ends in a
    // slash (opening's message for a path that is not valid), when a link
    // of the way may not lead the save where it leads, when the way leads
    // to no folder (a component missing, not a folder, a loop of links, a
    // name longer than a folder may hold) or when at its end is a folder or
    // anything else that is not a regular file. A path past the system's
    // path limit is found as any other.
    bool find(const std::string& named, gstr& reason);

    // The folder, readable where the saver may list it, else held by
    // O_PATH (it still names files for the *at calls).
    int folder() const noexcept { return folder_; }
    const std::string& name() const noexcept { return name_; }
    // The file at the name (a regular file) held by O_PATH; -1 when there
    // is none yet.
    int file() const noexcept { return file_; }
    const struct stat& fileStatus() const noexcept { return fileStatus_; }
    // Read once, when first asked.
    const struct stat& folderStatus();
    // Whether the folder's path (folderPath) still leads to the folder
    // held, the two compared by device and inode. A path past the system's
    // limit is followed a part at a time. False with error 0 where it leads
    // elsewhere or nowhere (the folder was moved or replaced), with the
    // system's error where it could not be followed.
    bool folderIsAtItsPath(int& error);
    // The folder and the file as messages name them: the path named, or
    // where its links led.
    std::string folderPath() const;
    std::string path() const { return folderText_ + name_; }

private:
    struct madeLink {
        std::string path;
        uid_t maker;
    };

    void startAt(bool root);
    void skipFolders(std::vector<std::string>& rest);
    void holdFolder(int fd) noexcept;
    bool walk(std::vector<std::string> rest, const std::string& named, gstr& reason);
    bool isStationFile(gstr& reason) const;
    bool linksLeadToTheirMakers(gstr& reason);

    int folder_ = -1;
    bool folderReadable_ = false;
    std::string folderText_;
    std::string name_;
    int file_ = -1;
    struct stat fileStatus_ {};
    bool folderStatusRead_ = false;
    struct stat folderStatus_ {};
    std::vector<madeLink> othersLinks_;
};
