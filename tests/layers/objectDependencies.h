#pragma once

#include <map>
#include <string>
#include <vector>

// The files each object file was compiled from, as the compiler wrote them
// to its dependency file while it compiled (-MD): everything it read, by
// whatever spelling of an include, a forced include or a link, and nothing
// it skipped. Ninja keeps them in its log of dependencies (ninja -t deps);
// other generators leave each beside its object (<object>.d).
namespace layers {

struct buildFolder {
    std::string path;
    // The ninja program; empty when the build is not Ninja's.
    std::string ninja;
};

// Each object's files, absolute; an object without any is reported as a
// failure.
std::map<std::string, std::vector<std::string>> dependenciesOf(const std::vector<std::string>& objects,
                                                               const buildFolder& build);

} // namespace layers
