#pragma once

// Installs the object types and station tables of every subsystem, lets
// the screen model follow the station file's steps and holds the reserve
// that telling of a want of memory takes (foundation/wantOfMemory.h). Every program that
// loads, saves or edits stations calls it before its first station; later
// calls do nothing. Static initializers would not do: the linker leaves out
// the files of a static library that nothing names.
void installStationModel();
