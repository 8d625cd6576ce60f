/*
 * Answers data requests from an archive that the constructor unpacks whole, so later calls never
 * touch the disk. Each call checks its path before the lookup, which makes an invalid path an
 * error and a valid but unknown one merely absent.
 */
#include "engine/data/archive_source.hpp"

#include "engine/data/archive_format.hpp"
#include "engine/data/data_path.hpp"

namespace engine::detail {

ArchiveSource::ArchiveSource(const std::filesystem::path& file)
    : description_("data archive " + file.string()), contents_(UnpackArchiveFile(file)) {}

std::optional<std::string> ArchiveSource::Read(std::string_view path) const {
  CheckDataPath(path, description_);
  const auto bytes = contents_.Find(path);
  if (!bytes) return std::nullopt;
  return std::string(*bytes);
}

bool ArchiveSource::Exists(std::string_view path) const {
  CheckDataPath(path, description_);
  return contents_.Contains(path);
}

std::vector<std::string> ArchiveSource::List(std::string_view folder) const {
  return contents_.PathsBelow(CheckListFolder(folder, description_));
}

}  // namespace engine::detail
