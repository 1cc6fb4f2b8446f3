#pragma once

#include "support/model/processStatus.h"

#include <sys/resource.h>

// Lets the process map no more than room bytes beyond what it maps now: a
// command under a memory limit, in a process of its own. False when the
// limit could not be set.
inline bool limitAddressSpaceRoom(unsigned long long room)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = static_cast<rlim_t>(processStatusKb("VmSize:")) * 1024 + room;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}
