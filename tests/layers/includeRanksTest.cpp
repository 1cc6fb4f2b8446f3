// Keeps the source tree layered: every folder of src/ has a rank, and each
// object file of the build was compiled from files of its own folder and of
// lower folders only. What an object was compiled from is what the compiler
// read (its dependency file), whatever spelling of an include led there: a
// macro, a digraph, a comment or a line splice inside the directive, a byte
// order mark before it, an include forced on the command line, a link to a
// file of another folder. The headers of each folder are compiled as an
// object of their own, so that a header that only higher folders include is
// held to its own folder too.

#include "layers/folderRanks.h"
#include "layers/objectDependencies.h"
#include "layers/objectFiles.h"
#include "layers/objectFolders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using layers::sourceRoot;

// The frame and the application are reached through the shell's interfaces;
// only shell and app may name them.
const std::set<std::string> frameHeaders = {"shell/CMainFrame.h", "shell/CStationEditorApp.h"};

bool isBelow(const fs::path& path, const fs::path& folder)
{
    auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

std::vector<std::string> split(const std::string& list)
{
    std::vector<std::string> parts;
    for (size_t from = 0, to = 0; from < list.size(); from = to + 1) {
        to = std::min(list.find('|', from), list.size());
        if (to > from)
            parts.push_back(list.substr(from, to - from));
    }
    return parts;
}

// Where the files an object was compiled from may come from.
struct treeOfSources {
    fs::path root;    // the folders with ranks
    fs::path build;   // what the build made
    std::vector<fs::path> qt;
};

fs::path canonicalOf(const fs::path& path)
{
    std::error_code error;
    fs::path found = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : found;
}

class objectChecker {
public:
    objectChecker(const treeOfSources& tree, std::vector<std::string>& faults)
        : tree_(tree), root_(canonicalOf(tree.root)), build_(canonicalOf(tree.build)), faults_(faults)
    {
    }

    void check(const std::string& object, const std::vector<std::string>& files)
    {
        layers::objectSource source = layers::sourceOfObject(object, tree_.root);
        if (source.name.empty())
            return;
        bool qtReported = false;
        for (size_t i = 0; i < files.size(); ++i) {
            fs::path file = canonicalOf(files[i]);
            if (isBelow(file, root_))
                checkHeader(source, files[i], fs::relative(file, root_).generic_string());
            else if (isBelow(file, build_) && i > 0 && !isPrecompiledHeader(file))
                fault(source.name + " depends on " + fs::relative(file, build_).generic_string()
                      + " of the build folder: a source of the tree includes only files of the tree");
            else if (!qtReported && isQt(file) && layers::isModel(source.folder)) {
                fault(source.name + " depends on Qt (" + fs::path(files[i]).filename().string()
                      + "): the model uses the standard library and POSIX only");
                qtReported = true;
            }
        }
    }

private:
    void checkHeader(const layers::objectSource& source, const std::string& named, const std::string& header)
    {
        std::string folder = layers::folderOf(header);
        std::string spelled = fs::path(named).lexically_normal().lexically_relative(tree_.root.lexically_normal())
                                  .generic_string();
        std::string shown = !spelled.empty() && spelled != header && !spelled.starts_with("..")
                                ? spelled + ", a link to " + header
                                : header;
        if (frameHeaders.contains(header) && source.folder != "shell" && source.folder != "app")
            fault(source.name + " depends on " + shown + ": reach the frame through the shell's interfaces");
        if (layers::pointsUp(source.folder, folder))
            fault(source.name + " depends on " + shown
                  + ", which lies above it: move the shared piece down or invert the call");
    }

    static bool isPrecompiledHeader(const fs::path& file) { return file.filename().string().starts_with("cmake_pch.hxx"); }

    bool isQt(const fs::path& file) const
    {
        return std::any_of(tree_.qt.begin(), tree_.qt.end(), [&](const fs::path& dir) { return isBelow(file, dir); });
    }

    void fault(const std::string& text)
    {
        if (reported_.insert(text).second)
            faults_.push_back(text);
    }

    const treeOfSources& tree_;
    fs::path root_;
    fs::path build_;
    std::vector<std::string>& faults_;
    std::set<std::string> reported_;
};

std::vector<std::string> dependencyFaults(const std::vector<std::string>& objects, const treeOfSources& tree)
{
    std::vector<std::string> faults;
    objectChecker checker(tree, faults);
    layers::buildFolder build{tree.build.string(), KORVEL_NINJA};
    for (const auto& [object, files] : layers::dependenciesOf(objects, build))
        checker.check(object, files);
    return faults;
}

treeOfSources treeAt(const fs::path& root)
{
    std::vector<fs::path> qt;
    for (const std::string& dir : split(KORVEL_QT_INCLUDE_DIRS))
        qt.push_back(canonicalOf(dir));
    return {root, KORVEL_BUILD_DIR, qt};
}

// The folders below root that hold a file and have no rank; the build file
// is the one file src/ holds outside a folder.
std::vector<std::string> foldersWithoutRank(const fs::path& root)
{
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(entry.path(), root).generic_string();
        std::string folder = layers::folderOf(relative);
        if (!entry.is_directory() && relative != "CMakeLists.txt" && !layers::rankOf(folder))
            folders.insert(folder + " has no rank");
    }
    return {folders.begin(), folders.end()};
}

TEST(includeRanks, EveryFolderHasARank)
{
    ASSERT_TRUE(fs::is_directory(sourceRoot()));
    for (const std::string& fault : foldersWithoutRank(sourceRoot()))
        ADD_FAILURE() << "src/" << fault;
}

TEST(includeRanks, EveryObjectIsCompiledFromItsFolderAndLowerOnes)
{
    const std::vector<std::string>& objects = layers::objectFiles().objects;
    ASSERT_FALSE(objects.empty()) << "the command line names no object file";
    for (const std::string& fault : dependencyFaults(objects, treeAt(sourceRoot())))
        ADD_FAILURE() << "src/" << fault;
}

// tests/layers/planted: one object for each way a file once reached a higher
// folder unseen, beside files that are fine (downward, within a folder, from
// outside the tree).
TEST(includeRanks, PlantedFaultsAreCaught)
{
    fs::path planted = fs::path(KORVEL_TEST_DATA_DIR) / "layers" / "planted";
    ASSERT_TRUE(fs::is_directory(planted));
    EXPECT_THAT(foldersWithoutRank(planted), testing::ElementsAre("nowhere has no rank"));
    const std::string above = ", which lies above it: move the shared piece down or invert the call";
    EXPECT_THAT(dependencyFaults(split(KORVEL_PLANTED_OBJECTS), treeAt(planted)),
                testing::UnorderedElementsAre(
                    "foundation/kindNames.cpp depends on store/recordKinds.h" + above,
                    "foundation/commentInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/digraphInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/splicedInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/bomInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/forcedInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/*.h depends on foundation/linkedKinds.h, a link to store/recordKinds.h" + above,
                    "foundation/*.h depends on Qt (QString): the model uses the standard library and POSIX only",
                    "foundation/generatedUse.cpp depends on tests/layerPlanted/tally.h of the build folder: a "
                    "source of the tree includes only files of the tree"));
}

} // namespace
