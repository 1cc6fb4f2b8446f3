#pragma once

#include "foundation/gstr.h"

// Saves the station (or its drivers only) so that the target is replaced only
// by a complete file: the objects are written to a new temporary file with
// the prefix "stn" in the target's folder, through the descriptor it was
// made with (a name in a shared folder may meanwhile lead elsewhere), and
// the file then takes the target's place by rename once its name is seen
// to lead to it still. Before anything is written, the new file, until then
// its maker's alone, takes the target's owner and group as far as the
// system lets the process give them (the superuser both, a member of the
// target's group the group), its extended "user." attributes, its mode and
// its access list: nobody gains or loses access by a save. An access list
// that cannot be kept (the file would belong to another owner or group)
// stops the save; extended attributes that cannot be kept are named to the
// user in a warning after it. A target with other hard links is saved only
// when the user agrees that the other names keep the old station; when the
// user does not, the answer is false with reason empty. A target that is a
// symbolic link stays one: the file it leads to is replaced, by a temporary
// file in that file's folder. A target that is read-only (no write
// permission for anyone, or none for the process) is not replaced, nor one
// that is not a regular file (a pipe, a device node, a folder, a loop of
// symbolic links). On any failure the target is left as it was (unless
// another file was put in its place during the save, which reason then
// says), the temporary file is removed, the station's modified flag is as
// it was before, and reason names the file and the system's reason.
bool saveObjectFileSafely(const gstrSlice& target, bool driversOnly, gstr& reason);

// Called once at start-up: a write past the file-size limit then fails with
// EFBIG and the save reports it, where the signal would end the program with
// the user's edits and leave the temporary file behind.
void ignoreFileSizeSignal();
