#pragma once
// Data files served from an archive unpacked into memory when it is opened.

#include <filesystem>

#include "engine/data/archive_contents.hpp"
#include "engine/data/data_source.hpp"

namespace engine::detail {

class ArchiveSource final : public DataSource {
 public:
  // Throws DataError for an archive that cannot be read or is damaged.
  explicit ArchiveSource(const std::filesystem::path& file);

  std::optional<std::string> Read(std::string_view path) const override;
  bool Exists(std::string_view path) const override;
  std::vector<std::string> List(std::string_view folder) const override;
  std::string Describe() const override { return description_; }

 private:
  std::string description_;
  ArchiveContents contents_;
};

}  // namespace engine::detail
