#pragma once

#include "foundation/gstr.h"

#include <functional>
#include <string>

// What a save that failed left at the station's path.
enum class failedSave {
    // The file there is as it was before the save.
    leftAsItWas,
    // Another file took the station's name during the save: the path no
    // longer leads to the station, which is still open and not saved.
    pathLost,
};

// Saves the station (or its drivers only) so that the target is replaced only
// by a complete file. The target's path is walked one component at a time
// from a held folder (savePlace), and everything after works inside the
// folder found, through its descriptor: the objects are written to a new
// temporary file with the prefix "stn" there, through the descriptor it was
// made with, and the file then takes the target's name by rename once its
// own name is seen to lead to it still, and the target's name is seen to
// lead to it after. Before anything is written, the new file, until then
// its maker's alone, takes the target's owner and group as far as the
// system lets the process give them (the superuser both, a member of the
// target's group the group), its extended attributes (those the saver may
// set: the superuser's every kind but the system's, another user's the
// "user." ones; those a write clears are given again after it), its mode
// and its access list: nobody gains or loses access by a save. An access
// list that cannot be kept (the file would belong to another owner or
// group) stops the save; extended attributes that cannot be kept are named
// to the user in a warning after it. A target with other hard links is
// saved only when the user agrees that the other names keep the old
// station; when the user does not, the answer is false with reason empty.
// Symbolic links on the way, at a folder of the path or at the name, stay
// links: the file they lead to is replaced, by a temporary file in its
// folder. The saver's own links and the superuser's lead anywhere; another
// user's link leads only to a file of that user (or, for a new file, into
// a folder of that user), and any other stops the save with the link named
// and the files as they were. In a sticky folder others may write, a file
// at the name that another user made is not taken over. A target that is
// read-only (no write permission for anyone, or none for the process) is
// not replaced, nor one that is not a regular file (a pipe, a device node,
// a folder, a loop of symbolic links), nor one in an append-only folder,
// nor a name ending in a slash (refused with opening's message for a path
// that is not valid). Since every step works from held folders, a path
// past the system's path limit saves as any other; before the rename the
// folder's path is followed again, a part at a time, and must lead to the
// folder held (the same device and inode). On any failure the target is
// left as it was (unless another file was put in its place during the
// save: failure then says pathLost), the temporary file is removed (where
// it cannot be, reason names it), the station's modified flag is as it was
// before, and reason names the file and the system's reason. A save that
// finds no memory for what it needs is such a failure; reason then is the
// out-of-memory message (outOfMemoryText in foundation/wantOfMemory.h).
bool saveObjectFileSafely(const gstrSlice& target, bool driversOnly, gstr& reason, failedSave* failure = nullptr);

// Called once at start-up: a write past the file-size limit then fails with
// EFBIG and the save reports it, where the signal would end the program with
// the user's edits and leave the temporary file behind.
void ignoreFileSizeSignal();

// For tests, which act here as another process could: called with the
// target's path right after the saved file was renamed onto it, before the
// save looks whether the name leads to it. An empty hook removes it.
void setSaveRenameHook(std::function<void(const std::string&)> hook);
