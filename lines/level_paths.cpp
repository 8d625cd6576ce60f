/*
 * Turns built-in entries, the demo line, Base64 bytes and separated text into vectors of points.
 * The built-in lines share PointsFromInts, which builds points with MakePoint as the text decoder
 * does, while the byte form goes through PathPoint::Read. Bad input is answered in two ways:
 * PointsFromInts and the Base64 decoder throw, whereas PointsFromText logs and returns none.
 */
#include "lines/level_paths.hpp"

#include <cstddef>
#include <string>

#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"

using namespace engine;

namespace {

constexpr std::size_t kValuesPerPoint = 3;

PathPoint MakePoint(std::int32_t x, std::int32_t y, std::int32_t speed) {
  PathPoint point;
  point.x = static_cast<float>(x);
  point.y = static_cast<float>(y);
  point.speed = speed;
  return point;
}

}  // namespace

std::optional<std::vector<PathPoint>> LevelPaths::GetPath(std::string_view key) {
  for (const LevelPathEntry& entry : paths) {
    // A matching entry without values gives an empty vector, which is not the same as none.
    if (entry.key == key) return PointsFromInts(entry.points);
  }
  return std::nullopt;
}

std::vector<PathPoint> LevelPaths::GetDemoPath() { return PointsFromInts(demoPath); }

std::vector<PathPoint> LevelPaths::PointsFromInts(std::span<const std::int32_t> values) {
  // Checked up front so that values[k + 2] stays in range; 7 values throw before a point is made.
  if (values.size() % kValuesPerPoint != 0) {
    throw IndexError("LevelPaths::PointsFromInts: " + FormatInt(static_cast<long long>(values.size())) +
                     " values are not whole triplets");
  }
  std::vector<PathPoint> points;
  points.reserve(values.size() / kValuesPerPoint);
  for (std::size_t k = 0; k < values.size(); k += kValuesPerPoint) {
    points.push_back(MakePoint(values[k], values[k + 1], values[k + 2]));
  }
  return points;
}

std::vector<PathPoint> LevelPaths::PointsFromBase64(std::string_view text) {
  const std::vector<std::uint8_t> bytes = Base64Decode(text);
  // Integer division drops a partial record: 12 bytes give 2 points.
  const std::size_t count = bytes.size() / PathPoint::kByteSize;
  std::vector<PathPoint> points(count);
  for (std::size_t i = 0; i < count; ++i) {
    points[i].Read(bytes, static_cast<int>(i) * PathPoint::kByteSize);
  }
  return points;
}

std::optional<std::vector<PathPoint>> LevelPaths::PointsFromText(std::string_view text) {
  const std::vector<std::string> pieces = Split(text, PathPoint::kTextSeparator);
  std::vector<PathPoint> points;
  points.reserve(pieces.size() / kValuesPerPoint);
  for (std::size_t k = 0; k < pieces.size(); k += kValuesPerPoint) {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t speed = 0;
    // The bound comes first and && stops there, so a short last triplet never indexes past the
    // pieces.
    const bool converted = k + 2 < pieces.size() && TryParseInt(pieces[k], x) &&
                           TryParseInt(pieces[k + 1], y) && TryParseInt(pieces[k + 2], speed);
    if (!converted) {
      // Three times the first piece's index, as the log has always counted:
      // 9 for the second triplet.
      Debug::LogError(std::string(kTextErrorText) + FormatInt(static_cast<long long>(3 * k)));
      // Points already converted are dropped; a partial line is never returned.
      return std::nullopt;
    }
    // Only the number format is checked: a speed of 300 is accepted here, though PathPoint::Write
    // would refuse it.
    points.push_back(MakePoint(x, y, speed));
  }
  return points;
}
