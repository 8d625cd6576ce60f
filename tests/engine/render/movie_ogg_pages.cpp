/*
 * Finds Ogg pages in a byte string by capture pattern and declared length, and writes a page's
 * checksum again after an edit. PageStarts and FixPageChecksum both take a page's extent from
 * PageSize. PageBody checks no bounds, so it relies on an offset such as PageStarts returns.
 */
#include "tests/engine/render/movie_ogg_pages.hpp"

#include <cstdint>

namespace movie_test {
namespace {

constexpr std::size_t kHeaderSize = 27;
constexpr std::size_t kSegmentCountAt = 26;
constexpr std::size_t kChecksumAt = 22;

unsigned char Byte(const std::string& file, std::size_t at) { return static_cast<unsigned char>(file[at]); }

// The page's size, or 0 when it does not lie whole in the file.
std::size_t PageSize(const std::string& file, std::size_t page) {
  if (page + kHeaderSize > file.size()) return 0;
  const std::size_t segments = Byte(file, page + kSegmentCountAt);
  if (page + kHeaderSize + segments > file.size()) return 0;
  std::size_t size = kHeaderSize + segments;
  // The size is the sum of the segment table: with two entries of 255 and 10 the page takes 27 + 2
  // + 265 = 294 bytes.
  for (std::size_t segment = 0; segment < segments; ++segment)
    size += Byte(file, page + kHeaderSize + segment);
  return page + size <= file.size() ? size : 0;
}

}  // namespace

std::vector<std::size_t> PageStarts(const std::string& file) {
  std::vector<std::size_t> starts;
  std::size_t at = file.find("OggS");
  while (at != std::string::npos) {
    const std::size_t size = PageSize(file, at);
    if (size != 0) starts.push_back(at);
    // A pattern without a whole page behind it moves the search on by one byte, so a real page
    // soon after it is still found.
    at = file.find("OggS", at + (size != 0 ? size : 1));
  }
  return starts;
}

std::size_t PageBody(const std::string& file, std::size_t page) {
  return page + kHeaderSize + Byte(file, page + kSegmentCountAt);
}

// CRC-32 with the polynomial 0x04c11db7, unreflected, over the page with its
// checksum field zeroed.
void FixPageChecksum(std::string& file, std::size_t page) {
  const std::size_t size = PageSize(file, page);
  for (std::size_t at = 0; at < 4; ++at) file[page + kChecksumAt + at] = 0;
  std::uint32_t crc = 0;
  for (std::size_t at = page; at < page + size; ++at) {
    crc ^= static_cast<std::uint32_t>(Byte(file, at)) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
  }
  // The checksum is stored lowest byte first.
  for (std::size_t at = 0; at < 4; ++at) file[page + kChecksumAt + at] = static_cast<char>(crc >> (8 * at));
}

}  // namespace movie_test
