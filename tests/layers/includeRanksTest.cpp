// Keeps the source tree layered: every folder of src/ has a rank, and each
// object file of the build was compiled from files of its own folder and of
// lower folders only. What an object was compiled from is what the compiler
// read (its dependency file), whatever spelling of an include led there: a
// macro, a digraph, a comment or a line splice inside the directive, a byte
// order mark before it, an include forced on the command line, a link to a
// file of another folder. The headers of each folder are compiled as an
// object of their own, so that a header that only higher folders include is
// held to its own folder too; a macro list (.def) is preprocessed on its own.
// What went into the precompiled header an object was compiled with counts
// as the object's: the compiler leaves it out of the object's list.
//
// Outside the tree and the build, an object reads the headers of the C++
// standard library and of the C library, and those of the compiler they and
// the processor's intrinsics read (layers/systemHeaders.h); a window object
// Qt's too, and platform's ICU's. The headers of any other library, those the
// compiler ships for libraries of its own included, and the files of tests/,
// are faults.

#include "layers/folderRanks.h"
#include "layers/objectDependencies.h"
#include "layers/objectFiles.h"
#include "layers/objectFolders.h"
#include "layers/systemHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using layers::sourceRoot;

// The frame and the application are reached through the shell's interfaces;
// only shell and app may name them.
const std::set<std::string> frameHeaders = {"shell/CMainFrame.h", "shell/CStationEditorApp.h"};

// The one folder that reads ICU; the rest of the window layer reaches it
// through that folder's functions.
const std::string icuFolder = "platform";

const std::string outsideReason =
    ", which is no header of the C++ standard library, the C library, the kernel, the compiler's intrinsics, Qt or "
    "ICU: the tree uses no other library and no file outside it";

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
    fs::path icu; // ICU's headers, which the window layer's collation reads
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

    void check(const std::string& object, const layers::objectDependencies& dependencies)
    {
        layers::objectSource source = layers::sourceOfObject(object, tree_.root);
        if (source.name.empty())
            return;
        objectState state{source};
        for (size_t i = 0; i < dependencies.files.size(); ++i)
            checkFile(state, dependencies.files[i], i == 0, "");
        for (const std::string& file : dependencies.precompiled)
            checkFile(state, file, false, ", in its precompiled header");
    }

private:
    struct objectState {
        const layers::objectSource& source;
        bool qtReported = false;
        bool icuReported = false;
        bool outsideReported = false;
    };

    enum class place { tree, build, qt, icu, system, outside };

    struct placedFile {
        fs::path canonical;
        place where;
    };

    // isSource: the object's own source, which the build may have made; by:
    // how the object came to read the file, when not by its own includes.
    void checkFile(objectState& state, const std::string& named, bool isSource, const std::string& by)
    {
        const layers::objectSource& source = state.source;
        const auto& [file, where] = placeOf(named);
        if (where == place::tree) {
            checkHeader(source, named, fs::relative(file, root_).generic_string(), by);
        } else if (where == place::build) {
            if (!isSource && !isPrecompiledHeader(file))
                fault(source.name + " depends on " + fs::relative(file, build_).generic_string()
                      + " of the build folder" + by + ": a source of the tree includes only files of the tree");
        } else if (where == place::qt) {
            if (layers::isModel(source.folder) && !std::exchange(state.qtReported, true))
                fault(source.name + " depends on Qt (" + fs::path(named).filename().string() + ")" + by
                      + ": the model uses the standard library and POSIX only");
        } else if (where == place::icu) {
            if (source.folder != icuFolder && !std::exchange(state.icuReported, true))
                fault(source.name + " depends on ICU (" + fs::path(named).filename().string() + ")" + by
                      + (layers::isModel(source.folder) ? ": the model uses the standard library and POSIX only"
                                                        : ": the window layer reaches ICU through platform alone"));
        } else if (where == place::outside && !std::exchange(state.outsideReported, true)) {
            fault(source.name + " depends on " + file.string() + by + outsideReason);
        }
    }

    void checkHeader(const layers::objectSource& source, const std::string& named, const std::string& header,
                     const std::string& by)
    {
        std::string folder = layers::folderOf(header);
        std::string spelled = fs::path(named).lexically_normal().lexically_relative(tree_.root.lexically_normal())
                                  .generic_string();
        std::string shown = (!spelled.empty() && spelled != header && !spelled.starts_with("..")
                                 ? spelled + ", a link to " + header
                                 : header)
                            + by;
        if (frameHeaders.contains(header) && source.folder != "shell" && source.folder != "app")
            fault(source.name + " depends on " + shown + ": reach the frame through the shell's interfaces");
        if (layers::pointsUp(source.folder, folder))
            fault(source.name + " depends on " + shown
                  + ", which lies above it: move the shared piece down or invert the call");
    }

    // The objects of a target read the same headers, and those of a
    // precompiled header hundreds each: every path is placed once.
    const placedFile& placeOf(const std::string& named)
    {
        auto [at, added] = placed_.try_emplace(named);
        if (added) {
            fs::path file = canonicalOf(named);
            // dpkg lists a file by the name its package installed it under,
            // which a link may lead to.
            bool system = layers::systemHeaders().contains(file.string()) || layers::systemHeaders().contains(named);
            place where = isBelow(file, root_)    ? place::tree
                          : isBelow(file, build_) ? place::build
                          : isQt(file)            ? place::qt
                          : isBelow(file, tree_.icu) ? place::icu
                          : system                ? place::system
                                                  : place::outside;
            at->second = {std::move(file), where};
        }
        return at->second;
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
    std::unordered_map<std::string, placedFile> placed_;
};

std::vector<std::string> dependencyFaults(const std::vector<std::string>& objects, const treeOfSources& tree)
{
    std::vector<std::string> faults;
    objectChecker checker(tree, faults);
    layers::buildFolder build{tree.build.string(), KORVEL_NINJA};
    for (const auto& [object, dependencies] : layers::dependenciesOf(objects, build))
        checker.check(object, dependencies);
    return faults;
}

treeOfSources treeAt(const fs::path& root)
{
    std::vector<fs::path> qt;
    for (const std::string& dir : split(KORVEL_QT_INCLUDE_DIRS))
        qt.push_back(canonicalOf(dir));
    return {root, KORVEL_BUILD_DIR, qt, canonicalOf(KORVEL_ICU_HEADER_DIR)};
}

// Whether a file of the tree is one the build compiles or checks: a source,
// a header (compiled in its folder's object) or a macro list (preprocessed
// there).
bool isKnownKind(const fs::path& file)
{
    std::string ending = file.extension().string();
    std::vector<std::string> headers = split(KORVEL_HEADER_ENDINGS);
    return ending == ".cpp" || ending == ".def" || std::find(headers.begin(), headers.end(), ending) != headers.end();
}

// The folders below root that hold a file and have no rank, and the files of
// a kind the build neither compiles nor checks; the build file is the one
// file src/ holds outside a folder.
std::vector<std::string> treeFaults(const fs::path& root)
{
    std::string headerEndings;
    for (const std::string& ending : split(KORVEL_HEADER_ENDINGS))
        headerEndings += (headerEndings.empty() ? "" : ", ") + ending;
    std::set<std::string> faults;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(entry.path(), root).generic_string();
        std::string folder = layers::folderOf(relative);
        if (entry.is_directory() || relative == "CMakeLists.txt")
            continue;
        if (!layers::rankOf(folder))
            faults.insert(folder + " has no rank");
        else if (!isKnownKind(entry.path()))
            faults.insert(relative + " is neither a source (.cpp), a header (" + headerEndings
                          + ") nor a macro list (.def)");
    }
    return {faults.begin(), faults.end()};
}

TEST(includeRanks, EveryFileIsOfAKnownKindAndItsFolderHasARank)
{
    ASSERT_TRUE(fs::is_directory(sourceRoot()));
    for (const std::string& fault : treeFaults(sourceRoot()))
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
// folder or another library unseen, beside files that are fine (downward,
// within a folder, the standard headers, ICU in platform).
TEST(includeRanks, PlantedFaultsAreCaught)
{
    fs::path planted = fs::path(KORVEL_TEST_DATA_DIR) / "layers" / "planted";
    ASSERT_TRUE(fs::is_directory(planted));
    EXPECT_THAT(treeFaults(planted),
                testing::ElementsAre("foundation/kindTable.inc is neither a source (.cpp), a header (.h, .hh, "
                                     ".hpp, .hxx) nor a macro list (.def)",
                                     "nowhere has no rank"));
    const std::string above = ", which lies above it: move the shared piece down or invert the call";
    const std::string& outside = outsideReason;
    std::string testFile = canonicalOf(fs::path(KORVEL_TEST_DATA_DIR) / "layers" / "plantedOutside.h").string();
    EXPECT_THAT(dependencyFaults(split(KORVEL_PLANTED_OBJECTS), treeAt(planted)),
                testing::UnorderedElementsAre(
                    "foundation/kindNames.cpp depends on store/recordKinds.h" + above,
                    "foundation/kinds.def depends on store/recordKinds.h" + above,
                    "foundation/commentInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/digraphInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/splicedInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/bomInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/forcedInclude.cpp depends on store/recordKinds.h" + above,
                    "foundation/precompiledKinds.cpp depends on store/recordNames.h, in its precompiled header"
                        + above,
                    "foundation (headers) depends on foundation/linkedKinds.h, a link to store/recordKinds.h" + above,
                    "foundation (headers) depends on store/recordNames.h" + above,
                    "resources (headers) depends on store/recordNames.h" + above,
                    "foundation (headers) depends on Qt (QString): the model uses the standard library and POSIX only",
                    "foundation/collationUse.cpp depends on ICU (ucol.h): the model uses the standard library and "
                    "POSIX only",
                    "foundation/generatedUse.cpp depends on tests/layerPlanted/tally.h of the build folder: a "
                    "source of the tree includes only files of the tree",
                    testing::AllOf(testing::StartsWith("foundation/libraryUse.cpp depends on /"),
                                   testing::EndsWith("/gtest/gtest_prod.h" + outside)),
                    "foundation/testFileUse.cpp depends on " + testFile + outside,
                    testing::AllOf(testing::StartsWith("foundation/openmpUse.cpp depends on /"),
                                   testing::EndsWith("/omp.h" + outside)),
                    "shell/icuUse.cpp depends on ICU (ucol.h): the window layer reaches ICU through platform alone"));
}

} // namespace
