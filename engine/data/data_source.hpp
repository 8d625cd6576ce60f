#pragma once
// A read-only tree of data files: the packed archive next to the executable,
// or the same tree unpacked in a folder (--data DIR). Paths are relative, with
// '/' between components; a path that is not a valid data path (empty,
// absolute, with "." or ".." components or a backslash) is refused with a
// DataError by every operation, so no lookup can leave the tree.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_error.hpp"

namespace engine {

class DataSource {
 public:
  virtual ~DataSource() = default;

  // The file's bytes, or none when there is no such file.
  virtual std::optional<std::string> Read(std::string_view path) const = 0;
  // True for a file (a folder is not a file).
  virtual bool Exists(std::string_view path) const = 0;
  // Every file below the folder, at any depth, as full data paths, sorted by
  // byte value; "" lists the whole tree and a trailing '/' is allowed.
  virtual std::vector<std::string> List(std::string_view folder) const = 0;
  // What the data comes from, for messages: "data archive /x/slipmark.pak" or "data folder /x".
  virtual std::string Describe() const = 0;

  // The archive is checked and unpacked into memory at once. Throws DataError.
  static std::unique_ptr<DataSource> OpenArchive(const std::filesystem::path& file);
  // Throws DataError when the folder does not exist.
  static std::unique_ptr<DataSource> OpenFolder(const std::filesystem::path& folder);
  // A folder is read as a folder, anything else as an archive.
  static std::unique_ptr<DataSource> Open(const std::filesystem::path& path);
};

}  // namespace engine
