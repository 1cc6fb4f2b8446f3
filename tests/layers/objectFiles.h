#pragma once

#include <string>
#include <vector>

// What the test's command line names: the nm program, then the object files
// of the libraries whose links are checked.
namespace layers {

struct objectFileList {
    std::string nm;
    std::vector<std::string> objects;
};

objectFileList& objectFiles();

} // namespace layers
