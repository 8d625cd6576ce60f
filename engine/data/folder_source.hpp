#pragma once
// Data files read from an unpacked tree on disk, as they are at each call.
// Hidden names are not part of the tree, as in the archive.

#include <filesystem>

#include "engine/data/data_source.hpp"

namespace engine::detail {

class FolderSource final : public DataSource {
 public:
  // Throws DataError when the folder does not exist or is not a folder.
  explicit FolderSource(const std::filesystem::path& root);

  std::optional<std::string> Read(std::string_view path) const override;
  bool Exists(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;
  std::string Describe() const override { return description_; }

 private:
  // The file on disk for a valid data path, or none when a component is hidden.
  std::optional<std::filesystem::path> Locate(std::string_view path) const;

  std::filesystem::path root_;
  std::string description_;
};

}  // namespace engine::detail
