// Arbitrary bytes as a data archive, and as the decompressed layout inside
// one (random bytes rarely get through the xz layer, so the index parser is
// fed directly too). Either must be unpacked or refused with a DataError.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/archive_format.hpp"
#include "engine/data/data_error.hpp"

namespace {

// Every slice the reader hands out must lie inside its block (the sanitizer checks the reads).
void Touch(const engine::ArchiveContents& contents) {
  std::size_t total = 0;
  for (const std::string& path : contents.Paths()) {
    const auto bytes = contents.Find(path);
    if (!bytes) __builtin_trap();
    for (const char c : *bytes) total += static_cast<unsigned char>(c);
  }
  if (total == SIZE_MAX) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    Touch(engine::UnpackArchive(input, "fuzz input"));
  } catch (const engine::DataError&) {
  }
  try {
    Touch(engine::detail::ParseArchiveContent(std::string(input)));
  } catch (const engine::DataError&) {
  }
  return 0;
}
