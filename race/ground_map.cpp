/*
 * Converts between the normalized screen and the world rectangle, and finds the slowness of the
 * ground under a world point. The map's pixels become slowness values once, at construction;
 * Surface then goes from world point to map position to an index into them. Each conversion also
 * keeps its result in a member, so a Surface lookup overwrites lastMapPoint.
 */
#include "race/ground_map.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/math/color.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/round_to_float.hpp"

using engine::Mathf;
using engine::RoundToFloat;
using engine::Vector2;
using engine::Vector3;

namespace {

// 1 - the engine's grey value (a float sum, so that white is exactly 1),
// so that white ground slows nothing and black ground most.
float SlowDown(const engine::Color& c) { return RoundToFloat(1.0 - double{c.grayscale()}); }

}  // namespace

GroundMap::GroundMap(engine::Ref<engine::Transform> cornerA, engine::Ref<engine::Transform> cornerB,
                     engine::Ref<engine::Texture2D> surfaceMap)
    : cornerA(std::move(cornerA)), cornerB(std::move(cornerB)), surfaceMap(std::move(surfaceMap)) {
  ReadSurfaceMap();
}

void GroundMap::ReadSurfaceMap() {
  engine::Texture2D* map = surfaceMap.get();
  if (map == nullptr) return;
  const std::vector<engine::Color> pixels = map->GetPixels();
  surfaceValues.assign(pixels.size(), 0.0f);
  std::transform(pixels.begin(), pixels.end(), surfaceValues.begin(), SlowDown);
}

Vector3 GroundMap::ScreenToWorld(Vector2 p) {
  const Vector3 a = cornerA->position();
  const Vector3 b = cornerB->position();
  // With corners at x -10 and 10, p.x = 0.25 gives -5. The arithmetic runs in double and is
  // rounded once.
  lastWorldPoint = Vector3(RoundToFloat(a.x + (double{b.x} - a.x) * p.x), a.y,
                           RoundToFloat(a.z + (double{b.z} - a.z) * p.y));
  return lastWorldPoint;
}

Vector2 GroundMap::WorldToMap(Vector3 w) {
  const Vector3 a = cornerA->position();
  const Vector3 b = cornerB->position();
  lastMapPoint = Vector2(RoundToFloat((double{w.x} - a.x) / (double{b.x} - a.x)),
                         RoundToFloat((double{w.z} - a.z) / (double{b.z} - a.z)));
  return lastMapPoint;
}

float GroundMap::Surface(Vector3 w) {
  if (surfaceValues.empty()) return 0.0f;
  const Vector2 uv = WorldToMap(w);
  const int width = surfaceMap->width();
  const int height = surfaceMap->height();
  // Map y runs down from the top while the rows start at the bottom, hence 1 - uv.y. On a 4 by 4
  // map, (0.5, 0.25) gives row 3, column 2, index 14.
  const std::int64_t row = Mathf::FloorToInt(RoundToFloat((1.0 - uv.y) * height));
  const std::int64_t column = Mathf::FloorToInt(RoundToFloat(double{uv.x} * width));
  const std::int64_t last = static_cast<std::int64_t>(surfaceValues.size()) - 1;
  // At uv.y = 0 the row equals height, one past the last, and the clamp brings the index back to
  // the last value.
  const std::int64_t index = std::clamp<std::int64_t>(row * width + column, 0, last);
  return surfaceValues[static_cast<std::size_t>(index)];
}
