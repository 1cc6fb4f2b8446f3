#pragma once

#include <filesystem>
#include <string>

// Which folder of a source tree an object file of the build was compiled
// from. A unity object (<generated source>.o) compiles the files of one
// folder: tools/unity-groups.py never groups two. The headers of a folder
// are compiled together as one object of their own,
// layerHeaders/<tree>/<folder>/folderHeaders.cpp.o, so that what they
// include and what their inline code calls is their folder's. Any other
// object is <target>.dir/<its source>.o, the source named from the target's
// folder, which may lie above root; a macro list's (<name>.def.o) holds its
// preprocessed text.
namespace layers {

struct objectSource {
    // Relative to root; empty after a failure, which is reported.
    std::string folder;
    // What a reader knows the object by: its source, the unity source with
    // its folder, or the folder's headers.
    std::string name;
};

objectSource sourceOfObject(const std::string& path, const std::filesystem::path& root);

} // namespace layers
