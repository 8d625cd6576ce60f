// A line point's byte and text forms.

#include "game/path_point.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Leaves `drawn`, `lap` and `worldPosition` at their defaults; neither the byte form nor the text
// form carries them.
PathPoint Point(float x, float y, int speed) {
  PathPoint point;
  point.x = x;
  point.y = y;
  point.speed = speed;
  return point;
}

Bytes Written(const PathPoint& point) {
  Bytes bytes(PathPoint::kByteSize);
  point.Write(bytes, 0);
  return bytes;
}

TEST(PathPoint, NewPointsAreZero) {
  const PathPoint point;
  EXPECT_FALSE(point.drawn);
  EXPECT_EQ(point.x, 0.0f);
  EXPECT_EQ(point.y, 0.0f);
  EXPECT_EQ(point.worldPosition, engine::Vector3::zero());
  EXPECT_EQ(point.speed, 0);
  EXPECT_EQ(point.lap, 0);
}

// The order is x low byte, x high byte, y low, y high, speed. 480 is 0x01E0 and so becomes E0 01.
// Coordinates are rounded down before they are cut to 16 bits, which is why -0.5 is written like
// -1, and 65536 like 0.
TEST(PathPoint, WritesFiveLittleEndianBytes) {
  struct Case {
    float x, y;
    int speed;
    Bytes expected;
  };
  const Case cases[] = {
      {240, 160, 100, {0xF0, 0x00, 0xA0, 0x00, 0x64}},      {480, 320, 0, {0xE0, 0x01, 0x40, 0x01, 0x00}},
      {479.75f, 0.5f, 255, {0xDF, 0x01, 0x00, 0x00, 0xFF}},  // rounded down
      {65535, 65536, 1, {0xFF, 0xFF, 0x00, 0x00, 0x01}},     // low 16 bits
      {-1, -0.5f, 7, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},        // two's complement of -1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written(Point(c.x, c.y, c.speed)), c.expected) << c.x << ", " << c.y;
  }
}

TEST(PathPoint, WritesAtItsOffsetOnly) {
  Bytes bytes(10, 0xAA);
  Point(240, 160, 100).Write(bytes, 0);
  Point(241, 161, 99).Write(bytes, 5);
  EXPECT_EQ(bytes, (Bytes{0xF0, 0x00, 0xA0, 0x00, 0x64, 0xF1, 0x00, 0xA1, 0x00, 0x63}));
}

// Reading starts at offset 1, so the leading 0x00 is skipped. Fields that are not in the record
// must survive, since a point may already carry them when it is read again.
TEST(PathPoint, ReadsCoordinatesAndSpeedAndKeepsTheRest) {
  PathPoint point;
  point.drawn = true;
  point.worldPosition = {1, 2, 3};
  point.lap = 2;
  const Bytes bytes{0x00, 0xE0, 0x01, 0x40, 0x01, 0xC8};
  point.Read(bytes, 1);
  EXPECT_EQ(point.x, 480.0f);
  EXPECT_EQ(point.y, 320.0f);
  EXPECT_EQ(point.speed, 200) << "no clamping to 100";
  EXPECT_TRUE(point.drawn);
  EXPECT_EQ(point.worldPosition, engine::Vector3(1, 2, 3));
  EXPECT_EQ(point.lap, 2);
}

// The coordinates are written before the speed is checked. A failed write therefore leaves a
// half-changed record: four new bytes, and the old 0xAA where the speed would go.
TEST(PathPoint, ASpeedBeyondAByteFailsAfterTheCoordinates) {
  for (int speed : {-1, 256}) {
    Bytes bytes(5, 0xAA);
    EXPECT_THROW(Point(240, 160, speed).Write(bytes, 0), engine::OverflowError);
    EXPECT_EQ(bytes, (Bytes{0xF0, 0x00, 0xA0, 0x00, 0xAA}));
  }
}

// The limit here is the conversion to int, not the 16 bits of the record: 65536 merely loses its
// high bits, but 3e9 is above 2147483647 and throws. The text form converts the same way, so NaN
// fails there too.
TEST(PathPoint, CoordinatesBeyondAnIntAreAnOverflow) {
  Bytes bytes(5);
  EXPECT_THROW(Point(3e9f, 0, 0).Write(bytes, 0), engine::OverflowError);
  EXPECT_THROW(Point(0, std::numeric_limits<float>::quiet_NaN(), 0).ToString(), engine::OverflowError);
}

// In nine bytes the last offset that fits is 4, covering 4 to 8. The whole range is checked before
// a byte is stored, so unlike a bad speed, a bad offset leaves the buffer untouched.
TEST(PathPoint, RecordsThatDoNotFitAreIndexErrors) {
  Bytes bytes(9, 0xAA);
  PathPoint point;
  for (int offset : {-10, 5, 9}) {
    EXPECT_THROW(Point(1, 1, 1).Write(bytes, offset), engine::IndexError) << offset;
    EXPECT_THROW(point.Read(bytes, offset), engine::IndexError) << offset;
  }
  EXPECT_EQ(bytes, Bytes(9, 0xAA));
  EXPECT_NO_THROW(point.Read(bytes, 4));
}

TEST(PathPoint, NegativePositionsCountFromTheEndByteByByte) {
  Bytes bytes(9, 0);
  Point(0x0102, 0x0304, 7).Write(bytes, -5);  // the last record
  EXPECT_EQ(bytes, (Bytes{0, 0, 0, 0, 0x02, 0x01, 0x04, 0x03, 7}));
  // Each byte's position wraps by itself: -2 and -1 are indices 7 and 8 and take x, then 0 and 1
  // take y and 2 takes the speed. `Read` has to wrap in the same way to get 0x0506 and 9 back.
  Point(0x0506, 0, 9).Write(bytes, -2);  // runs off the end into the start
  EXPECT_EQ(bytes, (Bytes{0, 0, 9, 0, 0x02, 0x01, 0x04, 0x06, 0x05}));
  PathPoint point;
  point.Read(bytes, -2);
  EXPECT_EQ(point.x, float(0x0506));
  EXPECT_EQ(point.speed, 9);
}

// Fractions are rounded down as in the byte form, but nothing is cut to 16 bits, so 20000000 and
// the sign of -3 are kept.
TEST(PathPoint, TextFormIsThreeIntegersWithTheSeparator) {
  const std::string s(1, PathPoint::kTextSeparator);
  EXPECT_EQ(Point(240, 160, 100).ToString(), "240" + s + "160" + s + "100");
  EXPECT_EQ(Point(-3, 0, 7).ToString(), "-3" + s + "0" + s + "7");
  EXPECT_EQ(Point(20000000, 479.75f, 255).ToString(), "20000000" + s + "479" + s + "255");
}

// A 1500-point line of every coordinate corner and speed, as lines arrive from other devices.
std::vector<PathPoint> LongLine() {
  // Both multipliers are odd, so no x or y repeats within the 1500 steps before the fixed points
  // are put in. The values are whole and below 65536, which a float and the 16-bit record both
  // hold exactly.
  std::vector<PathPoint> line;
  for (int k = 0; k < 1500; ++k) {
    line.push_back(
        Point(static_cast<float>((k * 7919) % 65536), static_cast<float>((k * 104729) % 65536), k % 256));
  }
  line[0] = Point(0, 0, 0);
  line[1] = Point(65535, 65535, 255);
  line[2] = Point(480, 320, 100);
  return line;
}

void ExpectSameLine(const std::vector<PathPoint>& read, const std::vector<PathPoint>& written) {
  // Stops this helper on a size mismatch, since the loop indexes both lines by the same k.
  ASSERT_EQ(read.size(), written.size());
  for (std::size_t k = 0; k < read.size(); ++k) {
    EXPECT_EQ(read[k].x, written[k].x) << k;
    EXPECT_EQ(read[k].y, written[k].y) << k;
    EXPECT_EQ(read[k].speed, written[k].speed) << k;
    EXPECT_FALSE(read[k].drawn);
    EXPECT_EQ(read[k].lap, 0);
  }
}

TEST(PathPoint, ALongLineRoundTripsThroughBase64) {
  const std::vector<PathPoint> line = LongLine();
  Bytes bytes(line.size() * PathPoint::kByteSize);
  for (std::size_t k = 0; k < line.size(); ++k)
    line[k].Write(bytes, static_cast<int>(k) * PathPoint::kByteSize);
  const Bytes decoded = engine::Base64Decode(engine::Base64Encode(bytes));
  ASSERT_EQ(decoded.size(), 7500u);

  std::vector<PathPoint> read(decoded.size() / PathPoint::kByteSize);
  for (std::size_t k = 0; k < read.size(); ++k)
    read[k].Read(decoded, static_cast<int>(k) * PathPoint::kByteSize);
  ExpectSameLine(read, line);
}

// The same separator stands between the numbers of a point and between points, so the text has no
// mark where a point begins. The reader must count in threes: 1500 points give 4500 parts, and
// point k starts at part 3k.
TEST(PathPoint, ALongLineRoundTripsThroughText) {
  const std::vector<PathPoint> line = LongLine();
  std::string text;
  for (const PathPoint& point : line)
    text += (text.empty() ? "" : std::string(1, PathPoint::kTextSeparator)) + point.ToString();
  const std::vector<std::string> parts = engine::Split(text, PathPoint::kTextSeparator);
  ASSERT_EQ(parts.size(), 4500u);

  std::vector<PathPoint> read(parts.size() / 3);
  for (std::size_t k = 0; k < read.size(); ++k) {
    read[k].x = static_cast<float>(engine::ParseInt(parts[3 * k]));
    read[k].y = static_cast<float>(engine::ParseInt(parts[3 * k + 1]));
    read[k].speed = engine::ParseInt(parts[3 * k + 2]);
  }
  ExpectSameLine(read, line);
}

}  // namespace
