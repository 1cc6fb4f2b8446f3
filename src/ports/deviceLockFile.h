#pragma once

#include "foundation/gstr.h"

#include <string>
#include <vector>

// The lock files that programs using a serial device leave in the lock
// folder, holding the owner's process id. Programs lock a device by the
// name they were given: its own file name (ttyUSB0) or the name of a link
// that stands for it anywhere in /dev (/dev/serial/by-id/usb-...-port0,
// an alias such as /dev/ttyPUMP), and look for a lock under that name
// alone. They name the lock in one of several ways: "LCK.." and the name's
// last part, or its path below /dev with each slash made "_" or ":", and
// lock libraries add "LK." and the device numbers. This program writes its
// locks as ten right-aligned digits and a line end; others add their name
// and user after the number, leave out the line end, or write the id as a
// binary integer of 2, 4 or 8 bytes. A terminal program that opened the
// line without any other lock is kept out only by this: sharing the line
// with it would garble every exchange. A lock whose process is gone is
// stale and is taken over; one that names no process that can be seen to
// be gone (it cannot be read, or holds no id in any form) is held, and is
// neither replaced nor removed.
class deviceLockFile {
public:
    deviceLockFile() noexcept = default;
    deviceLockFile(const deviceLockFile&) = delete;
    deviceLockFile& operator=(const deviceLockFile&) = delete;
    ~deviceLockFile() { release(); }

    // Whether a lock of the device is held: under the name it was given
    // by, its own name or any path in /dev that leads to it, in any of
    // those ways of naming a lock, or under its device numbers, a lock
    // names a living process (this one included: another port of this
    // program has the line) or none whose end can be seen. Nothing is
    // changed.
    static bool isHeld(const gstrSlice& devicePath);
    // Takes the device's locks under every one of those names, so that a
    // program that looks for any one of them, in its own way of naming
    // locks, finds the line held. The caller already holds the line through
    // the line's own lock, so that no other taker of this program touches
    // the lock files meanwhile. False (with nothing taken) when a lock of
    // any of the device's names is held. Each lock appears whole under its
    // name (made under a private name first) and is kept only when it is
    // read back naming this process. Where the lock folder cannot be
    // written the device is used without a lock file of its own: its
    // descriptor lock still keeps others out.
    bool take(const gstrSlice& devicePath);
    // Removes each lock file taken, while it still names this process.
    void release() noexcept;

    // The lock file of a device under its own name in the lock folder.
    static gstr pathFor(const gstrSlice& devicePath);
    // The process id a lock file holds; 0 when it holds none that reads.
    // 2, 4 or 8 bytes with a NUL among them are a binary integer of that
    // length in the machine's byte order (no text lock holds a NUL, and a
    // process id never fills all its bytes); anything else is text, whose
    // first number after leading blanks is the id, whatever follows it.
    static int ownerOf(const char* lockPath) noexcept;
    // The folder of the lock files, /var/lock unless another is given; null
    // puts it back.
    static void setFolder(const char* folder);

private:
    std::vector<std::string> taken_;
};
