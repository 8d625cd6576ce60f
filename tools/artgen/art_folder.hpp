#pragma once
// The folder that holds the generated pictures: writing them, and comparing it with a fresh run.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/artgen/picture.hpp"

namespace artgen {

// A file a tool makes, by its name relative to the folder it goes in.
struct GeneratedFile {
  std::string fileName;
  std::vector<unsigned char> bytes;
};

struct Difference {
  std::string fileName;
  bool missing;
};

// Renders every picture into its place under the folder, making the folders it needs. A file that already
// holds the right bytes is left alone, so its time stamp does not make the build repack the data. Each file
// is replaced through a temporary file beside it, never left half-written. Throws std::runtime_error naming
// the file.
void WritePictures(std::span<const Picture> pictures, const std::filesystem::path& folder);

// The pictures whose file in the folder is missing or not byte for byte what a fresh render gives.
// Throws std::runtime_error when a file exists but cannot be read.
std::vector<Difference> FindDifferences(std::span<const Picture> pictures,
                                        const std::filesystem::path& folder);

// The same for files made by other means.
void WriteFiles(std::span<const GeneratedFile> files, const std::filesystem::path& folder);
std::vector<Difference> FindDifferences(std::span<const GeneratedFile> files, const std::filesystem::path& folder);

}  // namespace artgen
