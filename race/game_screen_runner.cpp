#include "race/game_screen_runner.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/math/mathf.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

float Round(double value) { return static_cast<float>(value); }

}  // namespace

void GameScreenRunner::Describe(engine::TypeBuilder<GameScreenRunner, StateMachine>& type) {
  type.Name("GameScreenRunner")
      .Field("cornerA", &GameScreenRunner::cornerA)
      .Field("cornerB", &GameScreenRunner::cornerB)
      .Field("surfaceMap", &GameScreenRunner::surfaceMap)
      .Field("lineMaterials", &GameScreenRunner::lineMaterials)
      .Field("lapTracker", &GameScreenRunner::lapTracker);
}

Vector3 GameScreenRunner::ScreenToWorld(Vector2 p) {
  const Vector3 a = cornerA->position();
  const Vector3 b = cornerB->position();
  lastWorldPoint =
      Vector3(Round(a.x + (double{b.x} - a.x) * p.x), a.y, Round(a.z + (double{b.z} - a.z) * p.y));
  return lastWorldPoint;
}

Vector2 GameScreenRunner::WorldToMap(Vector3 w) {
  const Vector3 a = cornerA->position();
  const Vector3 b = cornerB->position();
  lastMapPoint = Vector2(Round((double{w.x} - a.x) / (double{b.x} - a.x)),
                         Round((double{w.z} - a.z) / (double{b.z} - a.z)));
  return lastMapPoint;
}

float GameScreenRunner::Surface(Vector3 w) {
  if (surfaceValues.empty()) return 0.0f;
  const Vector2 uv = WorldToMap(w);
  const int width = surfaceMap->width();
  const int height = surfaceMap->height();
  const std::int64_t row = Mathf::FloorToInt(Round((1.0 - uv.y) * height));
  const std::int64_t column = Mathf::FloorToInt(Round(double{uv.x} * width));
  const std::int64_t last = static_cast<std::int64_t>(surfaceValues.size()) - 1;
  const std::int64_t index = std::clamp<std::int64_t>(row * width + column, 0, last);
  return surfaceValues[static_cast<std::size_t>(index)];
}
