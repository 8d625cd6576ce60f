/*
 * Renders pictures to bytes and either brings a folder up to date with them or reports where it
 * differs. Both ways read the present file through ReadIfPresent and compare whole contents; only
 * the writing way goes on to ReplaceFile. Nothing is kept between calls.
 */
#include "tools/artgen/art_folder.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace artgen {
namespace {

// Returns nothing only when the file is absent; failing to look, open or read throws. An empty
// file gives an empty vector, which is not the same as absent. A read that ends short of the size
// found first also throws.
std::optional<std::vector<unsigned char>> ReadIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    if (error) throw std::runtime_error("cannot look for " + file.string() + ": " + error.message());
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw std::runtime_error("cannot read " + file.string() + ": " + error.message());
  std::vector<unsigned char> bytes(size);
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

void ReplaceFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk may show up only now; the stream is
    // tested afterwards for that reason.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    // A separate error code keeps a failed clean-up from overwriting the error reported below.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw std::runtime_error("cannot replace " + file.string() + ": " + error.message());
  }
}

}  // namespace

void WritePictures(std::span<const Picture> pictures, const std::filesystem::path& folder) {
  for (const Picture& picture : pictures) {
    const std::vector<unsigned char> bytes = RenderPicture(picture);
    const std::filesystem::path file = folder / picture.fileName;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
      throw std::runtime_error("cannot make the folder " + file.parent_path().string() + ": " +
                               error.message());
    }
    // An absent result is unequal to any vector, so a missing file is written by this same test.
    if (ReadIfPresent(file) != bytes) ReplaceFile(file, bytes);
  }
}

std::vector<Difference> FindDifferences(std::span<const Picture> pictures,
                                        const std::filesystem::path& folder) {
  std::vector<Difference> differences;
  for (const Picture& picture : pictures) {
    const std::optional<std::vector<unsigned char>> current = ReadIfPresent(folder / picture.fileName);
    if (!current) {
      differences.push_back({std::string(picture.fileName), true});
    } else if (*current != RenderPicture(picture)) {
      differences.push_back({std::string(picture.fileName), false});
    }
  }
  return differences;
}

}  // namespace artgen
