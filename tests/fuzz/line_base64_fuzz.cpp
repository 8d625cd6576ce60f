// Feeds the input to the Base64 line decoder: text that decodes gives one point per whole 5-byte record,
// and writing the points back gives those records; anything else is a FormatError. A violated property
// aborts, so libFuzzer reports it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/errors.hpp"
#include "lines/level_paths.hpp"
#include "tests/fuzz/fuzz_property.hpp"

using fuzz_support::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<PathPoint> points;
  try {
    points = LevelPaths::PointsFromBase64(text);
  } catch (const engine::FormatError&) {
    return 0;
  }
  const std::vector<std::uint8_t> bytes = engine::Base64Decode(text);
  Require(points.size() == bytes.size() / PathPoint::kByteSize, "one point per whole record");
  std::vector<std::uint8_t> written(points.size() * PathPoint::kByteSize);
  for (std::size_t i = 0; i < points.size(); ++i) {
    Require(!points[i].drawn && points[i].lap == 0, "only x, y and speed are decoded");
    points[i].Write(written, static_cast<int>(i * PathPoint::kByteSize));
  }
  Require(std::equal(written.begin(), written.end(), bytes.begin()), "the points write back their records");
  return 0;
}
