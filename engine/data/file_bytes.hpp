#pragma once
// Whole files as bytes, for the data readers and the packer.

#include <filesystem>
#include <string>

namespace engine::detail {

// Throws DataError with the reason alone ("No such file or directory", "it is
// a folder"); the caller says which file it was and why it was read. Only
// regular files are read: a pipe or a device never blocks the reader.
std::string ReadFileBytes(const std::filesystem::path& file);

}  // namespace engine::detail
