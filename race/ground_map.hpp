#pragma once
// The race screen's ground: the normalized screen (x from the left, y from
// the top) spans the horizontal rectangle between two corner objects, at the
// first corner's height, and a grey surface map, when there is one, covers
// the same rectangle with the ground's slowness. The corners are read afresh
// at every call and must differ in x and in z.
//
// The runner builds it at set-up from its scene's corners and map; the
// racers' cars and lines, the drawing and the tutorial share it.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"

class GroundMap {
 public:
  // cornerA is the image of the screen's top left, cornerB gives the x and z
  // of its bottom right. The map's pixels are read once, here.
  GroundMap(engine::Ref<engine::Transform> cornerA, engine::Ref<engine::Transform> cornerB,
            engine::Ref<engine::Texture2D> surfaceMap);

  // Nothing is clamped: points outside 0..1 are extrapolated.
  engine::Vector3 ScreenToWorld(engine::Vector2 p);
  // The inverse of ScreenToWorld in x and z; the height is ignored.
  engine::Vector2 WorldToMap(engine::Vector3 w);
  // The ground's slow-down value under a world point: 0 on normal ground up
  // to 1 on the slowest, and 0 everywhere without surface values. Points off
  // the map read the nearest index of the value array. Throws OverflowError
  // when the map position is no number (coinciding corners) or beyond int.
  float Surface(engine::Vector3 w);

  engine::Ref<engine::Transform> cornerA;
  engine::Ref<engine::Transform> cornerB;
  engine::Ref<engine::Texture2D> surfaceMap;
  // One value per pixel of surfaceMap, bottom row first, each row from left
  // to right; empty when there is no map.
  std::vector<float> surfaceValues;
  engine::Vector3 lastWorldPoint;
  engine::Vector2 lastMapPoint;

 private:
  void ReadSurfaceMap();
};
