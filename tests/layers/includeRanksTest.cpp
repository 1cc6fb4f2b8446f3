// Keeps the source tree layered: every folder of src/ has a rank, and a file
// includes headers of its own folder and of lower folders only, whichever
// way it names them.

#include "layers/folderRanks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using layers::folderOf;
using layers::sourceRoot;

// The frame and the application are reached through the shell's interfaces;
// only shell and app may name them.
const std::set<std::string> frameHeaders = {"shell/CMainFrame.h", "shell/CStationEditorApp.h"};

const std::set<std::string> sourceExtensions = {".h",  ".hh", ".hpp", ".hxx", ".h++", ".inl", ".ipp",
                                                ".tpp", ".c", ".cc",  ".cpp", ".cxx", ".c++"};

struct include {
    std::string file;   // relative to src/
    std::string header; // relative to src/
};

// The header of src/ that an include names, or nothing for a header from
// elsewhere (the standard library, Qt, the system). Quotes look beside the
// file first; both forms then look in src/, the project's include folder.
std::optional<std::string> projectHeader(const std::string& folder, const std::string& named, bool quoted)
{
    if (quoted) {
        fs::path beside = (fs::path(folder) / named).lexically_normal();
        if (fs::exists(sourceRoot() / beside))
            return beside.generic_string();
    }
    if (fs::exists(sourceRoot() / named))
        return fs::path(named).lexically_normal().generic_string();
    return std::nullopt;
}

std::vector<include> includesOf(const fs::path& file, const std::string& relative)
{
    static const std::regex directive(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
    std::vector<include> found;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, directive))
            continue;
        if (auto header = projectHeader(folderOf(relative), match[2].str(), match[1].str() == "\""))
            found.push_back({relative, *header});
    }
    return found;
}

bool namesTheFrame(const include& edge)
{
    std::string from = folderOf(edge.file);
    return frameHeaders.contains(edge.header) && from != "shell" && from != "app";
}

std::vector<std::string> sourceFiles()
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot())) {
        if (entry.is_regular_file() && sourceExtensions.contains(entry.path().extension().string()))
            files.push_back(fs::relative(entry.path(), sourceRoot()).generic_string());
    }
    return files;
}

TEST(includeRanks, EveryIncludePointsDown)
{
    ASSERT_TRUE(fs::is_directory(sourceRoot()));
    for (const std::string& relative : sourceFiles()) {
        EXPECT_TRUE(layers::rankOf(folderOf(relative))) << "src/" << folderOf(relative) << " has no rank";
        for (const include& edge : includesOf(sourceRoot() / relative, relative)) {
            EXPECT_FALSE(namesTheFrame(edge))
                << "src/" << edge.file << " includes " << edge.header << ": reach the frame through the shell's interfaces";
            EXPECT_FALSE(layers::pointsUp(folderOf(edge.file), folderOf(edge.header)))
                << "src/" << edge.file << " includes " << edge.header
                << ", which lies above it: move the shared piece down or invert the call";
        }
    }
}

} // namespace
