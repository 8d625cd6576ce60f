#pragma once
// One racer's racing line: up to maxPoints points on the reference screen,
// each mapped onto the ground map, with the racer's colour and,
// for a line that is shown, a ring of pooled markers standing along it.
//
// A drawn line starts with Reset (maxPoints spare points, count 0) and grows
// by AddPoint, which overwrites the next spare point; Trim then makes the
// array exactly the line. A ready line is handed over whole by SetPoints.
// Every array read by index accepts a negative index counting from the end;
// beyond either end is an IndexError. Before the first Reset or SetPoints
// the line has no array and reads as empty.
//
// The marker replay of the race (BeginReplay, AdvanceMarkers) walks the
// whole array, so an untrimmed line offers its spare points too.
//
// The runner is borrowed for the line's life (held by Ref, so a runner that
// is gone raises NullReferenceError rather than reading freed memory); the
// lap tracker and line materials are read through it at each use. The ground
// map is shared. The marker ring is a clone in the scene and goes with the
// scene.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/ref.hpp"
#include "game/path_point.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/object_queue.hpp"

class Path {
 public:
  using Points = std::vector<PathPoint>;

  static constexpr int maxPoints = 1500;
  static constexpr int queueSize = 20;
  static constexpr std::array<int, 3> queueSizes{20, 15, 10};
  static constexpr engine::Vector3 lineLift{0.0f, 0.25f, 0.0f};
  static constexpr int smoothingWindow = 5;
  static constexpr float smoothingDecay = 0.5f;
  static constexpr int maxSpeedStep = 25;
  // Layer 8, where the checkpoint gates stand.
  static constexpr int segmentLayerMask = 256;
  static constexpr engine::Color defaultColor{1.0f, 0.0f, 0.0f, 0.8f};

  // A null runner or ground map is an ArgumentError. A shown line clones
  // queuePrefab at the world origin as its ring of queueSize markers with the
  // runner's first line material; when the clone fails (logged by the engine)
  // the line is shown without markers.
  Path(GameScreenRunner* runner, std::shared_ptr<GroundMap> groundMap, bool visible, ObjectQueue* queuePrefab,
       engine::Color color);
  Path(const Path&) = delete;
  Path& operator=(const Path&) = delete;

  // An empty line of maxPoints zeroed spare points for drawing.
  void Reset();
  // The array itself becomes the line (shared, not copied), every point
  // mapped to the world. A null array is an ArgumentError.
  void SetPoints(std::shared_ptr<Points> newPoints);
  void ConvertPoints();

  // Appends a drawn point: smoothed, mapped, speed limited against the
  // previous point, its segment tested against the gates, and marked. The
  // stored speed as a fraction; 1.0 with nothing added on a full line. A
  // speed that is no number or beyond int is an OverflowError before
  // anything changes.
  float AddPoint(engine::Vector2 position, float speed, int lap);
  bool IsFull() const { return count >= maxPoints; }
  engine::Vector2 Smooth(engine::Vector2 position) const;
  // Maps the point, marks it when draw is set, and stores a copy of it in
  // the next slot; no smoothing, speed limit, checkpoint test or full test.
  void AppendPoint(PathPoint& point, bool draw);
  PathPoint& ToWorld(PathPoint& point, bool draw);
  // Drops the points at the end of the line drawn in the given lap.
  void CutAtLap(int lap);
  void Trim();
  void SetCount(int n) { count = n; }

  PathPoint& GetPoint(int i);
  int GetCount() const { return count; }

  bool DrawPoint(PathPoint& point);
  void ClearMarkers();
  void ResetMarkers(int n);
  // A ring sized by the player count (1 to 3), filled from the line's start
  // with the runner's second line material.
  void BeginReplay();
  void FillMarkers(int start, engine::Material* material);
  void AdvanceMarkers();

  std::string ToBase64() const;
  std::string ToText() const;
  void LogPoints(int playerIndex) const;

  engine::Ref<GameScreenRunner> runner;
  std::shared_ptr<GroundMap> groundMap;
  std::shared_ptr<Points> points;
  engine::Ref<ObjectQueue> markers;
  int count = 0;
  int replayIndex = 0;
  engine::Color color = defaultColor;
  bool visible = false;

 private:
  int Length() const { return points ? static_cast<int>(points->size()) : 0; }
  PathPoint& At(int i) const;
  engine::Vector3 MapToWorld(const PathPoint& point) const;
  engine::Material* LineMaterial(int index) const;
};
