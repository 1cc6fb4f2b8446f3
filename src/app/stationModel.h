#pragma once

// Installs the object types and station tables of every subsystem and lets
// the screen model follow the station file's steps. Every program that
// loads, saves or edits stations calls it before its first station; later
// calls do nothing. Static initializers would not do: the linker leaves out
// the files of a static library that nothing names.
void installStationModel();
