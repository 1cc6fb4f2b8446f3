#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The folders of src/ from the bottom up, as docs/architecture.md gives them.
// A file uses its own folder and lower ones only, whether by an include or by
// a call its object file leaves to the linker.
namespace layers {

const std::filesystem::path& sourceRoot();

std::optional<int> rankOf(const std::string& folder);

// The folder of a path relative to src/.
std::string folderOf(const std::string& path);

// Whether a file of folder from may not use folder to: to lies above from,
// shares its rank (formats and sourceedit), or has no rank.
bool pointsUp(const std::string& from, const std::string& to);

// Whether the folder belongs to the model, below the window layer (which
// starts at platform): the model uses no Qt.
bool isModel(const std::string& folder);

} // namespace layers
