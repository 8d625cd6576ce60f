/*
 * Picks the kind of source behind the common interface and hands ownership to the caller.
 */
#include "engine/data/data_source.hpp"

#include <system_error>

#include "engine/data/archive_source.hpp"
#include "engine/data/folder_source.hpp"

namespace engine {

std::unique_ptr<DataSource> DataSource::OpenArchive(const std::filesystem::path& file) {
  return std::make_unique<detail::ArchiveSource>(file);
}

std::unique_ptr<DataSource> DataSource::OpenFolder(const std::filesystem::path& folder) {
  return std::make_unique<detail::FolderSource>(folder);
}

std::unique_ptr<DataSource> DataSource::Open(const std::filesystem::path& path) {
  // A path whose status cannot be read counts as no folder, so a missing path ends in OpenArchive,
  // which reports the reason.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return OpenFolder(path);
  return OpenArchive(path);
}

}  // namespace engine
