#pragma once
// The files of a data tree on disk, as the packer and the folder reader see
// it: every regular file below the root, leaving out hidden names (a leading
// '.') and whatever lies below a hidden folder. Links are followed.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::detail {

struct DataTree {
  std::vector<std::string> files;              // data paths relative to the root, sorted
  std::vector<std::filesystem::path> folders;  // every folder read, the root included, sorted
};

// Why the path cannot be read as a folder ("it is not a folder", "No such
// file or directory"), or nothing when it can.
std::optional<std::string> FolderProblem(const std::filesystem::path& folder);

// Throws DataError for a root that is not a folder, a folder that cannot be
// read, a name that is not a valid data path, and anything that is neither a
// file nor a folder (a dangling link, a pipe): packing never skips data quietly.
DataTree ScanDataTree(const std::filesystem::path& root);

}  // namespace engine::detail
