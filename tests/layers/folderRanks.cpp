#include "layers/folderRanks.h"

#include <vector>

namespace layers {

namespace {

// From the bottom up; folders on one line share a rank and may not use each
// other. The window layer sits above the whole model, and app (the
// composition root) above everything.
const std::vector<std::vector<std::string>> folderRanks = {
    {"foundation"}, {"resources"}, {"store"}, {"formats", "sourceedit"}, {"scl"}, {"legacy"},
    {"g2driver/model"}, {"ports"}, {"registers"}, {"registers/sources"}, {"sabus"}, {"screens/model"},
    {"batch"},
    {"platform"}, {"shell"}, {"formats/ui", "sourceedit/ui"}, {"scl/ui"}, {"legacy/ui"},
    {"g2driver/editor"}, {"ports/ui"}, {"registers/sources/ui"}, {"registers/ui"}, {"sabus/ui"},
    {"screens/editor"}, {"batch/ui"},
    {"app"},
};

} // namespace

const std::filesystem::path& sourceRoot()
{
    static const std::filesystem::path root =
        (std::filesystem::path(KORVEL_TEST_DATA_DIR) / ".." / "src").lexically_normal();
    return root;
}

std::optional<int> rankOf(const std::string& folder)
{
    for (size_t rank = 0; rank < folderRanks.size(); ++rank)
        for (const std::string& name : folderRanks[rank])
            if (name == folder)
                return static_cast<int>(rank);
    return std::nullopt;
}

std::string folderOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().generic_string();
}

bool pointsUp(const std::string& from, const std::string& to)
{
    if (from == to)
        return false;
    std::optional<int> target = rankOf(to);
    return !target || *target >= rankOf(from).value_or(-1);
}

bool isModel(const std::string& folder)
{
    std::optional<int> rank = rankOf(folder);
    return rank && *rank < rankOf("platform").value_or(0);
}

} // namespace layers
