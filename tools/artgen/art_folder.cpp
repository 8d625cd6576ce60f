/*
 * Renders pictures to bytes in memory, then either writes the ones that differ from the folder or
 * lists them. The Picture overloads render and pass the result on to the GeneratedFile overloads,
 * and both the writing and the comparing path read the folder through ReadIfPresent. Rendering
 * finishes before the first file is touched, so a failed drawing leaves the folder unchanged. A
 * failed write stops at that file, with earlier ones already replaced.
 */
#include "tools/artgen/art_folder.hpp"

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace artgen {
namespace {

std::optional<std::vector<unsigned char>> ReadIfPresent(const std::filesystem::path& file) {
  std::error_code error;
  // exists() returns false both for an absent file and for a failed lookup. Only the failure sets
  // the error, so a folder that cannot be searched is not mistaken for a missing file.
  if (!std::filesystem::exists(file, error)) {
    if (error) throw std::runtime_error("cannot look for " + file.string() + ": " + error.message());
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) throw std::runtime_error("cannot read " + file.string() + ": " + error.message());
  std::vector<unsigned char> bytes(size);
  std::ifstream in(file, std::ios::binary);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Catches a failed open as well as a short read, so a file that shrank after its size was taken
  // throws instead of yielding a tail of zeros.
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

void ReplaceFile(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
  std::filesystem::path temporary = file;
  // Appends to the name itself: dot.png becomes dot.png.tmp in the same folder, so the rename need
  // not move data between folders.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk shows in the check below, while the old
    // file is still in place.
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
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw std::runtime_error("cannot replace " + file.string() + ": " + error.message());
  }
}

std::vector<GeneratedFile> Render(std::span<const Picture> pictures) {
  std::vector<GeneratedFile> files;
  for (const Picture& picture : pictures) files.push_back({std::string(picture.fileName), RenderPicture(picture)});
  return files;
}

}  // namespace

void WriteFiles(std::span<const GeneratedFile> files, const std::filesystem::path& folder) {
  for (const GeneratedFile& generated : files) {
    const std::filesystem::path file = folder / generated.fileName;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
      throw std::runtime_error("cannot make the folder " + file.parent_path().string() + ": " +
                               error.message());
    }
    // An absent file gives nullopt, which is unequal to any vector, even an empty one, so missing
    // files are written too.
    if (ReadIfPresent(file) != generated.bytes) ReplaceFile(file, generated.bytes);
  }
}

std::vector<Difference> FindDifferences(std::span<const GeneratedFile> files, const std::filesystem::path& folder) {
  std::vector<Difference> differences;
  for (const GeneratedFile& generated : files) {
    const std::optional<std::vector<unsigned char>> current = ReadIfPresent(folder / generated.fileName);
    if (!current) {
      differences.push_back({generated.fileName, true});
    } else if (*current != generated.bytes) {
      differences.push_back({generated.fileName, false});
    }
  }
  return differences;
}

void WritePictures(std::span<const Picture> pictures, const std::filesystem::path& folder) {
  WriteFiles(Render(pictures), folder);
}

std::vector<Difference> FindDifferences(std::span<const Picture> pictures,
                                        const std::filesystem::path& folder) {
  return FindDifferences(Render(pictures), folder);
}

}  // namespace artgen
