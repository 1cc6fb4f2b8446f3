// Keeps the source tree layered: every folder of src/ has a rank, and a file
// includes headers of its own folder and of lower folders only, whichever
// way it names them.

#include "layers/folderRanks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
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

struct include {
    std::string file;   // relative to src/
    std::string header; // relative to src/
};

// The header below root that an include names, or nothing for a header from
// elsewhere (the standard library, Qt, the system). Quotes look beside the
// file first; both forms then look in root, the project's include folder.
std::optional<std::string> projectHeader(const fs::path& root, const std::string& folder, const std::string& named,
                                         bool quoted)
{
    if (quoted) {
        fs::path beside = (fs::path(folder) / named).lexically_normal();
        if (fs::exists(root / beside))
            return beside.generic_string();
    }
    if (fs::exists(root / named))
        return fs::path(named).lexically_normal().generic_string();
    return std::nullopt;
}

// A directive names its header in quotes or angle brackets. One that names a
// macro instead hides what it includes from this check, and is refused.
struct includesOfFile {
    std::vector<include> edges;
    std::vector<int> throughMacro; // line numbers
};

includesOfFile includesOf(const fs::path& root, const std::string& relative)
{
    static const std::regex directive(R"(^\s*#\s*include(_next)?\b\s*(.?))");
    static const std::regex named(R"(^\s*#\s*include(_next)?\s*(["<])([^">]+)[">])");
    includesOfFile found;
    std::ifstream in(root / relative, std::ios::binary);
    std::string line;
    std::smatch match;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!std::regex_search(line, match, directive))
            continue;
        if (!std::regex_search(line, match, named)) {
            found.throughMacro.push_back(number);
            continue;
        }
        if (auto header = projectHeader(root, folderOf(relative), match[3].str(), match[2].str() == "\""))
            found.edges.push_back({relative, *header});
    }
    return found;
}

bool namesTheFrame(const include& edge)
{
    std::string from = folderOf(edge.file);
    return frameHeaders.contains(edge.header) && from != "shell" && from != "app";
}

// Every file below root, whatever its extension: macro lists (.def, .inc)
// include headers as sources do.
std::vector<std::string> filesBelow(const fs::path& root)
{
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The build file is the one file src/ holds outside a folder.
bool isBuildFile(const std::string& relative) { return relative == "CMakeLists.txt"; }

// What is wrong with the includes of the files below root, one text each.
std::vector<std::string> includeFaults(const fs::path& root)
{
    std::vector<std::string> faults;
    for (const std::string& relative : filesBelow(root)) {
        std::string folder = folderOf(relative);
        if (!isBuildFile(relative) && !layers::rankOf(folder))
            faults.push_back(relative + ": src/" + folder + " has no rank");
        includesOfFile found = includesOf(root, relative);
        for (int line : found.throughMacro)
            faults.push_back(relative + ":" + std::to_string(line)
                             + " includes through a macro: name the header in quotes or angle brackets");
        for (const include& edge : found.edges) {
            if (namesTheFrame(edge))
                faults.push_back(relative + " includes " + edge.header + ": reach the frame through the shell's interfaces");
            if (layers::pointsUp(folder, folderOf(edge.header)))
                faults.push_back(relative + " includes " + edge.header
                                 + ", which lies above it: move the shared piece down or invert the call");
        }
    }
    return faults;
}

TEST(includeRanks, EveryIncludePointsDown)
{
    ASSERT_TRUE(fs::is_directory(sourceRoot()));
    for (const std::string& fault : includeFaults(sourceRoot()))
        ADD_FAILURE() << "src/" << fault;
}

// A tree with one fault of each kind the check must not miss, beside
// includes that are fine (downward, within a folder, from outside the tree).
TEST(includeRanks, PlantedFaultsAreCaught)
{
    fs::path planted = fs::path(KORVEL_TEST_DATA_DIR) / "layers" / "planted";
    ASSERT_TRUE(fs::is_directory(planted));
    EXPECT_THAT(includeFaults(planted),
                testing::UnorderedElementsAre(
                    "foundation/kinds.def includes store/recordKinds.h, which lies above it: move the shared piece "
                    "down or invert the call",
                    "foundation/kindNames.cpp:5 includes through a macro: name the header in quotes or angle brackets",
                    "nowhere/stray.h: src/nowhere has no rank"));
}

} // namespace
