#pragma once

#include "foundation/gstr.h"

// The lock file that programs using a serial device leave beside it in the
// lock folder: "LCK.." and the device's file name, holding the owner's
// process id. This program writes it as ten right-aligned digits and a line
// end; others add their name and user after the number, leave out the line
// end, or write the id as a binary int. A terminal program that opened the
// line without any other lock is kept out only by this: sharing the line
// with it would garble every exchange. A lock whose process is gone is
// stale and is taken over.
class deviceLockFile {
public:
    deviceLockFile() noexcept = default;
    deviceLockFile(const deviceLockFile&) = delete;
    deviceLockFile& operator=(const deviceLockFile&) = delete;
    ~deviceLockFile() { release(); }

    // Whether the device's lock file names a living process, this one
    // included (another port of this program has the line); nothing is
    // changed. A lock that names no process is read again after a moment,
    // as its writer may not have written it yet.
    static bool isHeld(const gstrSlice& devicePath);
    // Takes the lock of the device, whose line the caller already holds
    // through the line's own lock, so that no other taker of this program
    // touches the lock file meanwhile; false when a living process holds
    // it. The lock appears whole under its name (made under a private name
    // first) and is kept only when it is read back naming this process.
    // Where the lock folder cannot be written the device is used without a
    // lock file of its own: its descriptor lock still keeps others out.
    bool take(const gstrSlice& devicePath);
    // Removes the lock file taken, while it still names this process.
    void release() noexcept;
    // The lock file taken; empty when none.
    const gstr& path() const noexcept { return path_; }

    // The lock file of a device in the lock folder.
    static gstr pathFor(const gstrSlice& devicePath);
    // The process id a lock file holds; 0 when it holds none that reads.
    // Four bytes with a NUL among them are a binary int (no text lock holds
    // a NUL, and a process id never fills four bytes); anything else is
    // text, whose first number after leading blanks is the id, whatever
    // follows it.
    static int ownerOf(const char* lockPath) noexcept;
    // The folder of the lock files, /var/lock unless another is given; null
    // puts it back.
    static void setFolder(const char* folder);

private:
    gstr path_;
};
