#pragma once
// The race scene's runner: the state machine whose phases are the race
// screen's states.
//
// It also maps between the screen and the ground: the normalized screen
// (x from the left, y from the top) spans the horizontal rectangle between
// the two corner objects, at cornerA's height, and the surface map covers
// the same rectangle. The corners must differ in x and in z.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"
#include "race/lap_tracker.hpp"
#include "race/state_machine.hpp"

class GameScreenRunner : public StateMachine {
 public:
  static void Describe(engine::TypeBuilder<GameScreenRunner, StateMachine>& type);

  // Nothing is clamped: points outside 0..1 are extrapolated.
  engine::Vector3 ScreenToWorld(engine::Vector2 p);
  // The inverse of ScreenToWorld in x and z; the height is ignored.
  engine::Vector2 WorldToMap(engine::Vector3 w);
  // The ground's slow-down value under a world point: 0 on normal ground up
  // to 1 on the slowest, and 0 everywhere without surface values. Points off
  // the map read the nearest index of the value array. Throws OverflowError
  // when the map position is no number (coinciding corners) or beyond int.
  float Surface(engine::Vector3 w);

  // cornerA is the image of the screen's top left, cornerB gives the x and z
  // of its bottom right.
  engine::Ref<engine::Transform> cornerA;
  engine::Ref<engine::Transform> cornerB;
  // Grey map of the ground's slowness between the corners; optional.
  engine::Ref<engine::Texture2D> surfaceMap;
  // One value per pixel of surfaceMap, bottom row first, each row from left
  // to right; empty when there is no map.
  std::vector<float> surfaceValues;
  // The line markers' materials: entry 0 while a line is drawn, entry 1 while it is replayed in the race.
  std::vector<engine::Ref<engine::Material>> lineMaterials;
  // The checkpoint and lap tracker that the drawn line's segments are tested against.
  engine::Ref<LapTracker> lapTracker;
  engine::Vector3 lastWorldPoint;
  engine::Vector2 lastMapPoint;
};
