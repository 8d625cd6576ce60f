#pragma once
// The files of an unpacked archive: all their bytes in one block, found by
// exact path through a hash map.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class ArchiveContents {
 public:
  struct Slice {
    std::size_t offset;
    std::size_t size;
  };
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
  };
  using Index = std::unordered_map<std::string, Slice, PathHash, std::equal_to<>>;

  // Every slice lies inside `bytes`; the archive reader has checked that.
  ArchiveContents(std::string bytes, Index index);

  // The file's bytes, valid while this object lives, or none.
  std::optional<std::string_view> Find(std::string_view path) const;
  bool Contains(std::string_view path) const { return index_.find(path) != index_.end(); }
  // Every path, sorted by byte value.
  const std::vector<std::string>& Paths() const { return paths_; }
  // The paths below `folder` ("" for all; no trailing '/'), sorted.
  std::vector<std::string> PathsBelow(std::string_view folder) const;

 private:
  std::string bytes_;
  Index index_;
  std::vector<std::string> paths_;
};

}  // namespace engine
