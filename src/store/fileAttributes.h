#pragma once

#include "foundation/gstr.h"

#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

// Who may use a file, as a save finds it before replacing the file: owner,
// group, mode, access list and the extended attributes the process may set
// (the superuser's "user.*", "trusted.*" and "security.*", another user's
// "user.*"; the system's own, the access list among them, are not copied
// as attributes).
// A file that does not exist yet has the mode a new file gets and nothing
// else. Given to the file that replaces it, through that file's descriptor,
// before anything is written into it: until then the new file is its
// maker's alone (mode 0600), and nobody may open it who could not open the
// file it replaces.
class fileAttributes {
public:
    // Reads the attributes of the file at path (not a symbolic link); an
    // empty path stands for a file still to be made. Messages name the
    // file as shown.
    fileAttributes(const std::string& path, const std::string& shown);

    bool exists() const { return exists_; }
    nlink_t linkCount() const { return exists_ ? status_.st_nlink : 0; }

    // Gives fd the owner and group where the system lets the process give
    // them (the superuser both, a member of the group the group), then the
    // extended attributes, the mode and the access list. False with reason
    // when the file could not take the mode, or the access list could not
    // be kept: a list kept on a file of another owner or group would give
    // its entries for owner and group to someone else. The attributes the
    // file system or the process's rights refuse are named in refused.
    bool giveTo(int fd, const std::string& path, gstr& reason, std::vector<std::string>& refused) const;
    // A write into the file clears some extended attributes (its
    // capabilities, as it clears set-id bits): those given before it and
    // gone now are given again, and named in refused when they cannot be.
    void giveAgainWhatTheWriteCleared(int fd, std::vector<std::string>& refused) const;

private:
    using attribute = std::pair<std::string, std::string>;

    void readAttributes();
    bool giveOwnerAndGroup(int fd) const;
    void giveAttributes(int fd, std::vector<std::string>& refused) const;
    bool giveModeAndAccessList(int fd, const std::string& path, gstr& reason) const;

    std::string path_;
    std::string shown_;
    bool exists_ = false;
    struct stat status_ {};
    bool hasAccessList_ = false;
    std::string accessList_;
    std::vector<attribute> attributes_;
    std::vector<std::string> unreadable_;
};
