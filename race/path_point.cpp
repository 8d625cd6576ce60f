/*
 * Packs a line point into a byte record and back, and prints it as text. Write and Read both go
 * through RecordStart, so a record that does not fit raises an error before any byte is touched.
 */
#include "race/path_point.hpp"

#include <cstddef>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/math/mathf.hpp"

namespace {

// The first byte of a whole record at offset, or IndexError.
std::size_t RecordStart(std::size_t size, int offset) {
  // The sign is tested first: a negative offset cast to std::size_t becomes huge, and adding the
  // record size could wrap it to a small sum that passes.
  if (offset < 0 || static_cast<std::size_t>(offset) + PathPoint::kByteSize > size) {
    throw engine::IndexError("a point record at offset " + std::to_string(offset) + " does not fit in " +
                             std::to_string(size) + " bytes");
  }
  return static_cast<std::size_t>(offset);
}

// Keeps the low 16 bits, low byte first: 300 is stored as 44, 1 and read back as 44 + 256 * 1. A
// value outside 0 to 65535 wraps, so -1 reads back as 65535.
void WriteCoordinate(std::span<std::uint8_t> bytes, std::size_t at, int value) {
  const auto low16 = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
  bytes[at] = static_cast<std::uint8_t>(low16 & 0xFFu);
  bytes[at + 1] = static_cast<std::uint8_t>(low16 >> 8);
}

float ReadCoordinate(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<float>(bytes[at] + 256 * bytes[at + 1]);
}

}  // namespace

void PathPoint::Write(std::span<std::uint8_t> bytes, int offset) const {
  const std::size_t at = RecordStart(bytes.size(), offset);
  const int wholeX = engine::Mathf::FloorToInt(x);
  const int wholeY = engine::Mathf::FloorToInt(y);
  WriteCoordinate(bytes, at, wholeX);
  WriteCoordinate(bytes, at + 2, wholeY);
  if (speed < 0 || speed > 255) {
    throw engine::OverflowError("a point speed of " + std::to_string(speed) + " does not fit in a byte");
  }
  bytes[at + 4] = static_cast<std::uint8_t>(speed);
}

// Sets x, y and speed alone; the point's other fields keep their values.
void PathPoint::Read(std::span<const std::uint8_t> bytes, int offset) {
  const std::size_t at = RecordStart(bytes.size(), offset);
  x = ReadCoordinate(bytes, at);
  y = ReadCoordinate(bytes, at + 2);
  speed = bytes[at + 4];
}

std::string PathPoint::ToString() const {
  std::string text = engine::FormatInt(engine::Mathf::FloorToInt(x));
  text += kTextSeparator;
  text += engine::FormatInt(engine::Mathf::FloorToInt(y));
  text += kTextSeparator;
  text += engine::FormatInt(speed);
  return text;
}
