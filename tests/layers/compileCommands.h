#pragma once

#include <map>
#include <string>
#include <vector>

// The files each object of a build was compiled with by -include, as the
// build's compile_commands.json gives its command. CMake gives a target's
// precompiled header in this way; the compiler then reads the header's
// precompiled form (<header>.gch) in its place and writes none of the files
// that went into it to the object's dependency file.
namespace layers {

// Keyed by the object's absolute path; the files are absolute too. An
// object without a forced include is left out. A missing or unreadable file
// is reported as a failure.
std::map<std::string, std::vector<std::string>> forcedIncludes(const std::string& buildPath);

// The words of a command as a POSIX shell splits them: blanks separate,
// quotes and backslashes keep blanks and each other.
std::vector<std::string> shellWords(const std::string& command);

} // namespace layers
