#pragma once
// Files on disk and byte patterns for the data tests.

#include <cstddef>
#include <filesystem>
#include <string>

namespace data_test {

// Writes the bytes, making missing parent folders.
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& file);

// 0x00 to 0xFF, in order, `rounds` times.
std::string EveryByteValue(int rounds = 1);

// Repeatable bytes that compress poorly but not at all evenly, like textures and sounds.
std::string MixedBytes(std::size_t size);

}  // namespace data_test
