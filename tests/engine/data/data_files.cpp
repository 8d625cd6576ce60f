/*
 * Gives the data tests file helpers that throw instead of returning an error, and byte patterns
 * that are the same on each run.
 */
#include "tests/engine/data/data_files.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace data_test {

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string EveryByteValue(int rounds) {
  std::string bytes;
  for (int round = 0; round < rounds; ++round) {
    // The counter is an int because an 8-bit one would wrap before reaching 256 and loop forever.
    for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  }
  return bytes;
}

std::string MixedBytes(std::size_t size) {
  std::string bytes;
  bytes.reserve(size);
  std::uint32_t state = 12345;
  while (bytes.size() < size) {
    // Unsigned arithmetic wraps modulo 2^32 by definition, so the sequence does not depend on the
    // platform.
    state = state * 1664525u + 1013904223u;
    // Runs of one value between noisy stretches.
    const auto run = static_cast<std::size_t>((state >> 8) & 0x3Fu);
    const char value = static_cast<char>(state >> 24);
    // Bit 16 chooses between a run and a single byte. A run is 0 to 63 long; a zero run adds
    // nothing and the next round draws a new state.
    if ((state & 0x10000u) != 0) {
      // The last run is cut to fit: with 10 bytes left, a run of 63 adds 10.
      bytes.append(std::min(run, size - bytes.size()), value);
    } else {
      bytes += value;
    }
  }
  return bytes;
}

}  // namespace data_test
