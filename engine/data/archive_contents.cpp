/*
 * Serves lookups in an unpacked archive. The hash map finds one exact path, while a sorted copy of
 * its keys, built once in the constructor, answers whole listings and folder ranges.
 */
#include "engine/data/archive_contents.hpp"

#include <algorithm>

namespace engine {

ArchiveContents::ArchiveContents(std::string bytes, Index index)
    : bytes_(std::move(bytes)), index_(std::move(index)) {
  paths_.reserve(index_.size());
  for (const auto& entry : index_) paths_.push_back(entry.first);
  std::sort(paths_.begin(), paths_.end());
}

std::optional<std::string_view> ArchiveContents::Find(std::string_view path) const {
  const auto found = index_.find(path);
  if (found == index_.end()) return std::nullopt;
  return std::string_view(bytes_).substr(found->second.offset, found->second.size);
}

std::vector<std::string> ArchiveContents::PathsBelow(std::string_view folder) const {
  if (folder.empty()) return paths_;
  // The slash keeps "ab/x" out of a listing of "a". Sorting puts paths with the same prefix side
  // by side, so the scan can stop at the first mismatch.
  const std::string prefix = std::string(folder) + "/";
  std::vector<std::string> below;
  for (auto it = std::lower_bound(paths_.begin(), paths_.end(), prefix);
       it != paths_.end() && it->starts_with(prefix); ++it) {
    below.push_back(*it);
  }
  return below;
}

}  // namespace engine
