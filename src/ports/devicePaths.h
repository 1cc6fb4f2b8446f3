#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// The paths in the device folder (the system's /dev) that lead to one
// character device, given by its device number: its own node and every
// link to it, in any folder, through links to links. Paths are given below
// the folder: "ttyUSB0", "serial/by-id/usb-...-port0".
//
// Only names the system gives count, and finding them is safe on any /dev:
// a link whose way leaves the folder is not followed (/dev/fd and
// /dev/stdin lead through /proc to whatever this process has open), a
// link cycle ends the link, links to folders are not walked into, and
// folders every user may write (/dev/shm), where anyone could make a name
// for any line, are left out. Nothing but folders is opened: nodes and
// links are only looked at.
//
// folder is an absolute path without links in it.
std::vector<std::string> devicePathsBelow(const std::string& folder, dev_t device);
