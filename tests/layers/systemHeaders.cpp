#include "layers/systemHeaders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace layers {

namespace {

// The packages, of any version installed: the compiler's headers, the C++
// standard library, the C library and the kernel's headers.
const char* const packagesCommand = "dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\\n' "
                                    "'libgcc-*-dev' 'libstdc++-*-dev' libc6-dev linux-libc-dev 2>/dev/null";

std::vector<std::string> outputLines(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    char* buffer = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&buffer, &capacity, pipe)) > 0;) {
        std::string line(buffer, static_cast<size_t>(length));
        if (line.ends_with('\n'))
            line.pop_back();
        lines.push_back(std::move(line));
    }
    free(buffer);
    pclose(pipe);
    return lines;
}

std::set<std::string> listedHeaders()
{
    std::string listCommand = "dpkg-query -L";
    for (const std::string& line : outputLines(packagesCommand)) {
        std::istringstream words(line);
        std::string status;
        std::string package;
        if (words >> status >> package && status == "ii")
            listCommand += " " + package;
    }
    std::set<std::string> headers;
    for (const std::string& path : outputLines(listCommand + " 2>/dev/null")) {
        if (path.starts_with('/'))
            headers.insert(path);
    }
    if (headers.empty())
        ADD_FAILURE() << "dpkg does not list the headers of the compiler and the C library (" << packagesCommand
                      << "): the check cannot tell them from those of other libraries";
    return headers;
}

} // namespace

const std::set<std::string>& systemHeaders()
{
    static const std::set<std::string> headers = listedHeaders();
    return headers;
}

} // namespace layers
