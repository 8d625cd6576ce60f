#pragma once
// One point of a racing line: where it lies on the 480 x 320 reference screen
// (x from the left, y from the bottom, whole pixels), where that is in the
// level, the speed to hold there and the lap it was drawn in.
//
// Exchange forms of a point:
//   bytes  5 per point: x and y as unsigned 16-bit little-endian, then the
//          speed as one byte. Coordinates are rounded down and keep their low
//          16 bits, so -1 is stored as FF FF.
//   text   x, y and speed as decimal integers with kTextSeparator between
//          them; a line joins its points with the same separator.
// Only x, y and speed travel; a point read back has drawn false, a zero world
// position and lap 0.

#include <cstdint>
#include <span>
#include <string>

#include "engine/math/vector3.hpp"

class PathPoint {
 public:
  // Between the numbers of a point and between the points of a line in the
  // text form. Not a digit, a sign or a decimal character.
  static constexpr char kTextSeparator = ';';
  static constexpr int kByteSize = 5;

  PathPoint() = default;

  // Fills bytes[offset] .. bytes[offset + 4], a negative position counting
  // from the end as in every array. A record that does not fit is an
  // IndexError and writes nothing; x or y that do not round down to
  // a 32-bit int, or a speed outside 0..255, are an OverflowError (the speed
  // after the four coordinate bytes are written).
  void Write(std::span<std::uint8_t> bytes, int offset) const;
  // Sets x, y and speed from the record at offset; the other fields stay.
  // An offset whose record does not fit is an IndexError.
  void Read(std::span<const std::uint8_t> bytes, int offset);
  // The text form. x and y are written rounded down, as in the byte form
  // (OverflowError when that does not fit a 32-bit int).
  std::string ToString() const;

  bool drawn = false;
  float x = 0.0f;
  float y = 0.0f;
  engine::Vector3 worldPosition;
  int speed = 0;
  int lap = 0;
};
