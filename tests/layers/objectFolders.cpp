/*
 * Works out from an object file's path which source folder its code belongs to. sourceOfObject
 * strips the ".o" and tries three layouts in turn: a unity source, whose includes are read to find
 * the folder; a generated folderHeaders.cpp, whose path names it; and an ordinary source, whose
 * path follows the target's ".dir/". The first two must be tested before the last, which expects a
 * source under root. Where a failure is reported, the returned objectSource is empty.
 */
#include "layers/objectFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace layers {

namespace {

namespace fs = std::filesystem;

// The folders of the sources a unity object compiles: the files its
// generated source includes.
std::set<std::string> unityFolders(const fs::path& generated, const fs::path& root)
{
    static const std::regex included(R"(^#include "(.+)\")");
    std::set<std::string> folders;
    std::ifstream in(generated);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, included))
            folders.insert(fs::relative(fs::path(match[1].str()), root).parent_path().generic_string());
    }
    return folders;
}

objectSource unitySource(const fs::path& source, const fs::path& root)
{
    std::set<std::string> folders = unityFolders(source, root);
    // A generated source that cannot be opened yields no folders, so it fails here just as a group
    // of mixed folders does.
    if (folders.size() != 1) {
        ADD_FAILURE() << source << " compiles the files of " << folders.size()
                      << " folders: run tools/unity-groups.py, which keeps one folder per group";
        return {};
    }
    return {*folders.begin(), *folders.begin() + " (" + source.filename().string() + ")"};
}

// layerHeaders/<tree>/<folder>/folderHeaders.cpp
objectSource headersSource(const std::string& source)
{
    const std::string marker = "/layerHeaders/";
    // With ".../layerHeaders/t/ui/folderHeaders.cpp" the tail is "t/ui/folderHeaders.cpp";
    // dropping the part up to its first slash and the file name leaves "ui".
    std::string tail = source.substr(source.rfind(marker) + marker.size());
    std::string folder = fs::path(tail.substr(tail.find('/') + 1)).parent_path().generic_string();
    return {folder, folder + " (headers)"};
}

} // namespace

objectSource sourceOfObject(const std::string& path, const fs::path& root)
{
    const std::string objectEnding = ".o";
    if (!path.ends_with(objectEnding)) {
        ADD_FAILURE() << path << " is no object file";
        return {};
    }
    std::string source = path.substr(0, path.size() - objectEnding.size());
    if (fs::path(source).parent_path().filename() == "Unity")
        return unitySource(source, root);
    if (source.find("/layerHeaders/") != std::string::npos && source.ends_with("/folderHeaders.cpp"))
        return headersSource(source);
    const std::string targetFolder = ".dir/";
    size_t at = path.find(targetFolder);
    fs::path named = at == std::string::npos
                         ? fs::path()
                         : fs::path(source.substr(at + targetFolder.size())).lexically_normal();
    std::string relative;
    // Drops leading parts until the rest exists under root, so the longest match wins: for
    // "src/ui/a.cpp" and a root that is src itself, "ui/a.cpp" is found second.
    for (fs::path rest = named; !rest.empty() && relative.empty(); rest = rest.lexically_relative(*rest.begin())) {
        if (fs::exists(root / rest))
            relative = rest.generic_string();
    }
    if (relative.empty()) {
        ADD_FAILURE() << "cannot tell which source of src/ " << path << " was compiled from";
        return {};
    }
    return {fs::path(relative).parent_path().generic_string(), relative};
}

} // namespace layers
