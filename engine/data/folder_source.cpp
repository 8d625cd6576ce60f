/*
 * Serves data files straight from a folder, asking the disk anew at each call. Read and Exists
 * both go through Locate, which checks the path and maps it below the root. Listings use the tree
 * scan, so a bad entry in the scanned part makes List throw.
 */
#include "engine/data/folder_source.hpp"

#include <system_error>

#include "engine/data/data_path.hpp"
#include "engine/data/data_tree.hpp"
#include "engine/data/file_bytes.hpp"

namespace engine::detail {

FolderSource::FolderSource(const std::filesystem::path& root)
    : root_(root), description_("data folder " + root.string()) {
  if (const auto problem = FolderProblem(root_)) {
    throw DataError(description_ + " cannot be read: " + *problem);
  }
}

std::optional<std::filesystem::path> FolderSource::Locate(std::string_view path) const {
  CheckDataPath(path, description_);
  // Hidden files are reported as absent, which agrees with the scan that leaves them out of
  // listings.
  if (HasHiddenComponent(path)) return std::nullopt;
  return root_ / std::filesystem::path(path);
}

std::optional<std::string> FolderSource::Read(std::string_view path) const {
  const auto file = Locate(path);
  std::error_code error;
  // A missing file, a folder or an unreadable status all count as no file. Only a file that passes
  // this test and then fails to be read raises an error.
  if (!file || !std::filesystem::is_regular_file(*file, error)) return std::nullopt;
  try {
    return ReadFileBytes(*file);
  } catch (const DataError& failure) {
    throw DataError(description_ + ": cannot read " + QuotePath(path) + ": " + failure.what());
  }
}

bool FolderSource::Exists(std::string_view path) const {
  const auto file = Locate(path);
  std::error_code error;
  return file && std::filesystem::is_regular_file(*file, error);
}

std::vector<std::string> FolderSource::List(std::string_view folder) const {
  const std::string_view below = CheckListFolder(folder, description_);
  if (below.empty()) return ScanDataTree(root_).files;
  if (HasHiddenComponent(below)) return {};
  const std::filesystem::path start = root_ / std::filesystem::path(below);
  std::error_code error;
  // A folder that does not exist lists as empty, as it does in an archive; ScanDataTree would
  // throw for it.
  if (!std::filesystem::is_directory(start, error)) return {};
  std::vector<std::string> files = ScanDataTree(start).files;
  // The scan gives paths relative to its start, so "a.txt" found below "maps" becomes
  // "maps/a.txt". Putting the same prefix on each path keeps the sorted order.
  for (std::string& file : files) file = std::string(below) + "/" + file;
  return files;
}

}  // namespace engine::detail
