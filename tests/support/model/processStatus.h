#pragma once

#include <cstring>
#include <fstream>
#include <string>

// A field of the process's status in KiB, as the system keeps it in
// /proc/self/status: VmRSS the resident memory, VmHWM its peak (since the
// process began, or since /proc/self/clear_refs was given "5"), VmSize the
// address space mapped. -1 when the process has no such field.
inline long processStatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    }
    return -1;
}

// Under AddressSanitizer the process's memory is the sanitizer's: it keeps
// freed blocks a while before it hands them out again, and it ends the
// process when an allocation fails. A peak or a memory limit then measures
// the sanitizer, not the program.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool memoryIsTheSanitizers = true;
#else
inline constexpr bool memoryIsTheSanitizers = false;
#endif
