/*
 * Checks how LevelPaths builds PathPoint lists from whole numbers, base64 bytes and separated
 * text, and how it finds a line by its key. Decoded points go through ExpectPoints, which compares
 * them exactly; the round trip gets its input from LongLine and encodes it with the points' own
 * Write and ToString. Bad input is reported in two ways: the number and byte forms throw, while
 * the text form logs an error and returns no value. The lookup test replaces the shared
 * LevelPaths::paths table and puts the built-in one back at its end.
 */
#include "lines/level_paths.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"

namespace {

using engine::LogLevel;
using engine::detail::LogCapture;

struct Expected {
  float x, y;
  int speed;
};

// Decoded points carry x, y and speed only: the rest stays as a new point has it.
void ExpectPoints(const std::vector<PathPoint>& points, const std::vector<Expected>& expected) {
  // A wrong size ends this helper before expected is indexed past its end; the calling test itself
  // goes on.
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(points[i].x, expected[i].x);
    EXPECT_EQ(points[i].y, expected[i].y);
    EXPECT_EQ(points[i].speed, expected[i].speed);
    EXPECT_FALSE(points[i].drawn);
    EXPECT_EQ(points[i].worldPosition, engine::Vector3());
    EXPECT_EQ(points[i].lap, 0);
  }
}

// Every point of a 1500-point line, covering the whole range of each value of the byte form.
std::vector<PathPoint> LongLine() {
  std::vector<PathPoint> points(1500);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The products wrap at 65536, so i = 16 gives 65584 % 65536 = 48. Whole numbers this small are
    // exact in a float, which lets the round trip compare with EXPECT_EQ.
    points[i].x = static_cast<float>((i * 4099) % 65536);
    points[i].y = static_cast<float>(65535 - (i * 331) % 65536);
    points[i].speed = static_cast<int>(i % 256);
  }
  points.front().x = 0;
  points.back().y = 65535;
  return points;
}

std::vector<Expected> ValuesOf(const std::vector<PathPoint>& points) {
  std::vector<Expected> values;
  for (const PathPoint& p : points) values.push_back({p.x, p.y, p.speed});
  return values;
}

TEST(LevelPathsInts, DecodesWholeTripletsAndRejectsAPartialOne) {
  ExpectPoints(LevelPaths::PointsFromInts({}), {});
  const std::vector<std::int32_t> values{12, 300, 85, -4, 0, 100};
  ExpectPoints(LevelPaths::PointsFromInts(values), {{12, 300, 85}, {-4, 0, 100}});
  // The fourth value starts a triplet that never ends, which throws; the byte form instead drops
  // its leftover bytes.
  const std::vector<std::int32_t> partial{12, 300, 85, 7};
  EXPECT_THROW(LevelPaths::PointsFromInts(partial), engine::IndexError);
}

TEST(LevelPathsLookup, FindsTheFirstEntryOfTheKeyAsNewPoints) {
  // The keys differ by case and by repetition: "Quarry" must give the two points of its first
  // entry, not the single 7, 7, 7, and "quarry" must find its own entry.
  const std::vector<LevelPathEntry> table{
      {"Quarry", {1, 2, 30, 4, 5, 60}}, {"quarry", {9, 9, 9}}, {"Quarry", {7, 7, 7}}};
  LevelPaths::paths = table;
  std::optional<std::vector<PathPoint>> line = LevelPaths::GetPath("Quarry");
  ASSERT_TRUE(line);
  ASSERT_EQ(line->size(), 2u);
  EXPECT_EQ((*line)[1].x, 4.0f);
  EXPECT_EQ((*line)[1].speed, 60);
  (*line)[0].x = 99.0f;
  EXPECT_EQ(LevelPaths::GetPath("Quarry")->front().x, 1.0f) << "every lookup makes new points";
  EXPECT_EQ(LevelPaths::GetPath("quarry")->size(), 1u);
  EXPECT_FALSE(LevelPaths::GetPath("Meadow"));
  EXPECT_FALSE(LevelPaths::GetPath(""));
  LevelPaths::paths = {};
  EXPECT_FALSE(LevelPaths::GetPath("Quarry"));
  // The table is static, so tests that run later in this process would otherwise look lines up in
  // the empty one.
  LevelPaths::paths = BuiltinLevelPaths();
}

TEST(LevelPathsBase64, DecodesFiveBytesAPointAndIgnoresTheRest) {
  ExpectPoints(LevelPaths::PointsFromBase64(""), {});
  // Coordinates are two bytes, low byte first, then one byte of speed: 0x34, 0x12 reads as 0x1234
  // = 4660. Twelve bytes make two points and leave 0xAB, 0xCD over.
  const std::vector<std::uint8_t> bytes{0x34, 0x12, 0xFF, 0xFF, 255, 1, 0, 2, 0, 0, 0xAB, 0xCD};
  ExpectPoints(LevelPaths::PointsFromBase64(engine::Base64Encode(bytes)), {{4660, 65535, 255}, {1, 2, 0}});
}

TEST(LevelPathsBase64, ALineWithLineBreaksReadsAsTheSamePoints) {
  const std::vector<std::uint8_t> bytes{0x34, 0x12, 0xFF, 0xFF, 255, 1, 0, 2, 0, 0, 0xAB, 0xCD};
  const std::string text = engine::Base64Encode(bytes);
  // The inner break falls after 8 characters, which is 6 bytes, so it splits the second point
  // after its first byte.
  for (const std::string& wrapped : {text + "\n", text + "\r\n", text.substr(0, 8) + "\n" + text.substr(8)}) {
    SCOPED_TRACE(wrapped);
    ExpectPoints(LevelPaths::PointsFromBase64(wrapped), {{4660, 65535, 255}, {1, 2, 0}});
  }
}

TEST(LevelPathsBase64, TextThatIsNotBase64IsAnError) {
  // Line breaks don't count towards a group of four, so "NBL\n" is still one short, and a vertical
  // tab isn't taken as a line break. "NBN=" has the right length, but its last letter leaves
  // non-zero bits beyond the two bytes it encodes.
  for (const char* text : {"NBL", "NB=L", "NB*/", "NB L", "NBL\n", "NBL/\v", "NBN="}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(LevelPaths::PointsFromBase64(text), engine::FormatError);
  }
}

TEST(LevelPathsText, DecodesTripletsOfWholeNumbers) {
  LogCapture log;
  ExpectPoints(*LevelPaths::PointsFromText("12;300;85"), {{12, 300, 85}});
  ExpectPoints(*LevelPaths::PointsFromText("-4;+7;255;0;0;0"), {{-4, 7, 255}, {0, 0, 0}});
  EXPECT_TRUE(log.lines().empty());
}

TEST(LevelPathsText, ATripletThatDoesNotConvertLogsItsPositionAndGivesNothing) {
  struct Case {
    const char* text;
    int logged;
  };
  // The number is 0, 9 or 18 when the first, second or third triplet fails. It isn't a character
  // offset: the third triplet of the "6e" text starts at character 16. A closing separator opens
  // another, empty triplet, hence 9 for "12;300;85;".
  const Case cases[] = {
      {"", 0},
      {"12;300;85;", 9},
      {"12;300", 0},
      {"12;300;85;1;2", 9},
      {"12;2.5;85", 0},
      {";300;85", 0},
      {"12;300;85;1;x;3", 9},
      {"12;300;85;1;2;3;4;5;6e", 18},
      {"12;300;2147483648", 0},
      {"12 ;300;85", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    EXPECT_EQ(LevelPaths::PointsFromText(c.text), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines()[0].message, std::string(LevelPaths::kTextErrorText) + std::to_string(c.logged));
  }
}

TEST(LevelPathsRoundTrip, ByteAndTextFormsKeepEveryPointOfAFullLine) {
  const std::vector<PathPoint> line = LongLine();
  std::vector<std::uint8_t> bytes(line.size() * PathPoint::kByteSize);
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    line[i].Write(bytes, static_cast<int>(i) * PathPoint::kByteSize);
    // Separators go only between points, because a text that ends in one is rejected.
    if (i > 0) text += PathPoint::kTextSeparator;
    text += line[i].ToString();
  }
  ExpectPoints(LevelPaths::PointsFromBase64(engine::Base64Encode(bytes)), ValuesOf(line));
  const std::optional<std::vector<PathPoint>> fromText = LevelPaths::PointsFromText(text);
  ASSERT_TRUE(fromText);
  ExpectPoints(*fromText, ValuesOf(line));
}

}  // namespace
