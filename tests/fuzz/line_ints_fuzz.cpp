// Feeds the input, taken as native 32-bit integers, to the integer line decoder: whole triplets decode
// to one point each with the same values, anything else is an IndexError. A violated property aborts,
// so libFuzzer reports it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/errors.hpp"
#include "lines/level_paths.hpp"
#include "tests/fuzz/fuzz_property.hpp"

using fuzz_support::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::int32_t> values(size / sizeof(std::int32_t));
  if (!values.empty()) std::memcpy(values.data(), data, values.size() * sizeof(std::int32_t));
  try {
    const std::vector<PathPoint> points = LevelPaths::PointsFromInts(values);
    Require(values.size() % 3 == 0, "only whole triplets decode");
    Require(points.size() == values.size() / 3, "one point per triplet");
    for (std::size_t i = 0; i < points.size(); ++i) {
      Require(points[i].x == static_cast<float>(values[3 * i]) &&
                  points[i].y == static_cast<float>(values[3 * i + 1]) &&
                  points[i].speed == values[3 * i + 2],
              "a point holds its triplet");
    }
  } catch (const engine::IndexError&) {
    Require(values.size() % 3 != 0, "whole triplets always decode");
  }
  return 0;
}
