#include "layers/systemHeaders.h"

#include "layers/objectDependencies.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace layers {

namespace {

// The packages, of any version installed: the C++ standard library, the C
// library and the kernel's headers. Not the compiler's, which holds other
// libraries' headers too.
const char* const packagesCommand = "dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\\n' "
                                    "'libstdc++-*-dev' libc6-dev linux-libc-dev 2>/dev/null";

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
    if (headers.empty()) {
        ADD_FAILURE() << "dpkg does not list the headers of the C++ standard library and the C library ("
                      << packagesCommand << "): the check cannot tell them from those of other libraries";
        return headers;
    }
    // What the object compiled from every standard header read, by the
    // names the compiler gave and the files they lead to; its own source is
    // a file of tests/.
    std::map<std::string, objectDependencies> standard =
        dependenciesOf({KORVEL_STANDARD_HEADERS_OBJECT}, {KORVEL_BUILD_DIR, KORVEL_NINJA});
    const std::vector<std::string>& read = standard.begin()->second.files;
    for (size_t i = 1; i < read.size(); ++i) {
        std::error_code error;
        std::filesystem::path file = std::filesystem::weakly_canonical(read[i], error);
        headers.insert(read[i]);
        if (!error)
            headers.insert(file.string());
    }
    return headers;
}

} // namespace

const std::set<std::string>& systemHeaders()
{
    static const std::set<std::string> headers = listedHeaders();
    return headers;
}

} // namespace layers
