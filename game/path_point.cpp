/*
 * Converts a point to and from its five-byte record, and to text. Write and Read both resolve the
 * record's positions through RecordAt first and then index the span with them, so the byte order
 * in one must mirror the other. Fractions do not survive the trip: 12.7 is written as 12 and read
 * back as 12.
 */
#include "game/path_point.hpp"

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/math/mathf.hpp"

namespace {

using RecordIndexes = std::array<std::size_t, PathPoint::kByteSize>;

// The byte positions of the record at offset; like every array read, a
// negative position counts from the end. All are checked before anything is
// read or written, so a record that does not fit is an IndexError that
// changes nothing.
RecordIndexes RecordAt(std::size_t size, int offset) {
  RecordIndexes indexes{};
  for (int k = 0; k < PathPoint::kByteSize; ++k) {
    // Widened before adding, since offset + k could overflow an int near its maximum.
    const long long position = static_cast<long long>(offset) + k;
    // Each byte is resolved on its own: in 10 bytes, offset -5 gives 5 to 9, while offset -2 gives
    // 8, 9, 0, 1, 2.
    const long long resolved = position < 0 ? position + static_cast<long long>(size) : position;
    if (resolved < 0 || resolved >= static_cast<long long>(size)) {
      throw engine::IndexError("a point record at offset " + std::to_string(offset) + " does not fit in " +
                               std::to_string(size) + " bytes");
    }
    indexes[static_cast<std::size_t>(k)] = static_cast<std::size_t>(resolved);
  }
  return indexes;
}

void WriteCoordinate(std::span<std::uint8_t> bytes, std::size_t low, std::size_t high, int value) {
  // The detour through uint32_t makes the cut well defined for negative values: -2 becomes 0xFFFE,
  // stored as FE FF.
  const auto low16 = static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
  bytes[low] = static_cast<std::uint8_t>(low16 & 0xFFu);
  bytes[high] = static_cast<std::uint8_t>(low16 >> 8);
}

float ReadCoordinate(std::span<const std::uint8_t> bytes, std::size_t low, std::size_t high) {
  // The bytes promote to int, so the sum is 0..65535, exact in a float; a stored -1 comes back as
  // 65535.
  return static_cast<float>(bytes[low] + 256 * bytes[high]);
}

}  // namespace

void PathPoint::Write(std::span<std::uint8_t> bytes, int offset) const {
  const RecordIndexes at = RecordAt(bytes.size(), offset);
  // Both conversions come before the first write, so a coordinate that does not convert leaves the
  // bytes untouched.
  const int wholeX = engine::Mathf::FloorToInt(x);
  const int wholeY = engine::Mathf::FloorToInt(y);
  WriteCoordinate(bytes, at[0], at[1], wholeX);
  WriteCoordinate(bytes, at[2], at[3], wholeY);
  if (speed < 0 || speed > 255) {
    throw engine::OverflowError("a point speed of " + std::to_string(speed) + " does not fit in a byte");
  }
  bytes[at[4]] = static_cast<std::uint8_t>(speed);
}

void PathPoint::Read(std::span<const std::uint8_t> bytes, int offset) {
  const RecordIndexes at = RecordAt(bytes.size(), offset);
  x = ReadCoordinate(bytes, at[0], at[1]);
  y = ReadCoordinate(bytes, at[2], at[3]);
  speed = bytes[at[4]];
}

std::string PathPoint::ToString() const {
  std::string text = engine::FormatInt(engine::Mathf::FloorToInt(x));
  text += kTextSeparator;
  text += engine::FormatInt(engine::Mathf::FloorToInt(y));
  text += kTextSeparator;
  text += engine::FormatInt(speed);
  return text;
}
