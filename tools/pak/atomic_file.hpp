#pragma once
// Replacing a file so that readers see the old contents or the new, never a
// half-written file: a temporary file beside it, then a rename.

#include <filesystem>
#include <string_view>

namespace pak {

// Makes missing parent folders. Throws std::runtime_error naming the file;
// the old file is untouched and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace pak
