// Feeds the input to the text line decoder: it either gives one point per triplet and logs nothing, or
// gives nothing and logs one error line; decoded points written out as text decode to the same points.
// A violated property aborts, so libFuzzer reports it.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "lines/level_paths.hpp"
#include "tests/fuzz/fuzz_property.hpp"

namespace {

using fuzz_support::Require;

bool SamePoints(const std::vector<PathPoint>& a, const std::vector<PathPoint>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PathPoint& p, const PathPoint& q) {
    return p.x == q.x && p.y == q.y && p.speed == q.speed;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::detail::LogCapture log;
  const std::optional<std::vector<PathPoint>> points = LevelPaths::PointsFromText(text);
  if (!points) {
    Require(log.lines().size() == 1 && log.lines()[0].level == engine::LogLevel::Error,
            "a failure logs one error");
    return 0;
  }
  Require(log.lines().empty(), "a decoded line logs nothing");
  const auto pieces =
      static_cast<std::size_t>(std::count(text.begin(), text.end(), PathPoint::kTextSeparator)) + 1;
  Require(points->size() * 3 == pieces, "one point per triplet");
  std::string written;
  try {
    for (std::size_t i = 0; i < points->size(); ++i) {
      if (i > 0) written += PathPoint::kTextSeparator;
      written += (*points)[i].ToString();
    }
  } catch (const engine::OverflowError&) {
    // A coordinate near the ends of the int range becomes a float that no int holds.
    Require(std::any_of(points->begin(), points->end(),
                        [](const PathPoint& p) {
                          return std::fabs(p.x) >= 2147483648.0f || std::fabs(p.y) >= 2147483648.0f;
                        }),
            "only coordinates beyond the int range fail to write");
    return 0;
  }
  const std::optional<std::vector<PathPoint>> again = LevelPaths::PointsFromText(written);
  Require(again && SamePoints(*again, *points), "written points decode to themselves");
  return 0;
}
