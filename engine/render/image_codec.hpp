#pragma once
// PNG and JPEG pictures to and from RGBA bytes, bottom row first (the
// texture order). Damaged or unknown input is a FormatError.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::detail {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

DecodedImage DecodeImage(const std::string& bytes, const std::string& name);
// Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace engine::detail
