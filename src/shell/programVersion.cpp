#include "shell/programVersion.h"

// Only this file is compiled with the version, so a new version rebuilds
// nothing else.
const char programVersion[] = KORVEL_PROGRAM_VERSION;
