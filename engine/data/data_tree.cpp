/*
 * Walks a folder on disk and collects its data files and the folders it read. ScanDataTree checks
 * the root, lets ScanFolder recurse with one shared result, and sorts at the end. Any entry that
 * is not hidden and cannot be used stops the whole scan with a DataError.
 */
#include "engine/data/data_tree.hpp"

#include <algorithm>
#include <system_error>

#include "engine/data/data_error.hpp"
#include "engine/data/data_path.hpp"

namespace engine::detail {
namespace {

// The prefix is the data path of this folder with its trailing slash, or "" at the root, so prefix
// plus name is the full data path.
void ScanFolder(const std::filesystem::path& folder, const std::string& prefix, DataTree& tree) {
  tree.folders.push_back(folder);
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  const auto fail = [&folder](const std::error_code& code) {
    throw DataError("cannot read the folder " + QuotePath(folder.string()) + ": " + code.message());
  };
  if (error) fail(error);
  // A failed increment makes the iterator equal to end, so the loop stops as if finished; the
  // check after it tells the two apart.
  for (const std::filesystem::directory_iterator end; entries != end; entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    // Comes before the other checks, so a hidden entry cannot fail the scan, even with an invalid
    // name or as a dangling link.
    if (IsHiddenName(name)) continue;
    const std::string relative = prefix + name;
    const std::string full = entries->path().string();
    if (const auto problem = DataPathProblem(relative)) {
      throw DataError("cannot use " + QuotePath(full) + " as data: its path " + *problem);
    }
    const std::filesystem::file_status status = entries->status(error);
    // A dangling link gives "no such file" and is let through here, to get the message below that
    // names the entry rather than its folder.
    if (error && error != std::errc::no_such_file_or_directory) fail(error);
    if (std::filesystem::is_directory(status)) {
      ScanFolder(entries->path(), relative + "/", tree);
    } else if (std::filesystem::is_regular_file(status)) {
      tree.files.push_back(relative);
    } else {
      throw DataError("cannot use " + QuotePath(full) + " as data: it is neither a file nor a folder");
    }
  }
  if (error) fail(error);
}

}  // namespace

std::optional<std::string> FolderProblem(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(folder, error);
  if (std::filesystem::is_directory(status)) return std::nullopt;
  if (std::filesystem::exists(status)) return "it is not a folder";
  return error.message();
}

DataTree ScanDataTree(const std::filesystem::path& root) {
  if (const auto problem = FolderProblem(root)) {
    throw DataError("cannot read the data folder " + QuotePath(root.string()) + ": " + *problem);
  }
  DataTree tree;
  ScanFolder(root, "", tree);
  // Directory iteration has no specified order; sorting makes the result the same on each run.
  std::sort(tree.files.begin(), tree.files.end());
  std::sort(tree.folders.begin(), tree.folders.end());
  return tree;
}

}  // namespace engine::detail
