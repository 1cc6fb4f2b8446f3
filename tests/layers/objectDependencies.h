#pragma once

#include <map>
#include <string>
#include <vector>

// The files each object file was compiled from, as the compiler wrote them
// to its dependency file while it compiled (-MD): everything it read, by
// whatever spelling of an include, a forced include or a link, and nothing
// it skipped. Ninja keeps them in its log of dependencies (ninja -t deps);
// other generators leave each beside its object (<object>.d). A precompiled
// header (<header>.gch, which CMake forces into each object with -include)
// has its own list, which the object's leaves out.
namespace layers {

struct buildFolder {
    std::string path;
    // The ninja program; empty when the build is not Ninja's.
    std::string ninja;
};

struct objectDependencies {
    // What the compiler read while it compiled the object.
    std::vector<std::string> files;
    // What it read earlier into the precompiled header the object was
    // compiled with, which the object's own list leaves out.
    std::vector<std::string> precompiled;
};

// Each object's files, absolute; an object or a precompiled header without
// any is reported as a failure.
std::map<std::string, objectDependencies> dependenciesOf(const std::vector<std::string>& objects,
                                                         const buildFolder& build);

} // namespace layers
