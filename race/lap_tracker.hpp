#pragma once
// The listener of every checkpoint gate of a level: it checks that the drawn
// line passes the gates in lap order, counts the laps the line completes and
// reports to its receiver (the race runner's object) by five messages, each
// sent at once and needing no receiver:
//
//   OnCheckPointPassed (the gate)   the expected gate, before the expected index moves on
//   OnLapCompleted (laps done)      that pass ended a lap
//   OnAllLapsCompleted (the gate)   that lap reached the lap total
//   OnWrongCheckPoint (the gate)    any other gate; it is armed again at once
//   OnCrossedBackwards (laps done)  the wrong gate was the last one, so the line went back over the start
//
// Receivers may call back into the tracker (the drawing state re-arms it on
// the last lap), so every step after a message reads the fields afresh.
//
// Only gate 0, the last gate and the expected gate are active while drawing,
// so a segment ray cannot pass a gate further on; gates therefore stand
// further apart than one drawn segment.
//
// With findByName the gates are the scene objects named namePrefix + 1, 2,
// 3 ... up to the first missing number or the first such object without a
// CheckPoint; gates after that are left out (logged), and they ignore their
// passes. A tracker without gates (logged) counts nothing; a pass reported by
// a gate that is not in its list is logged and ignored.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/message_argument.hpp"
#include "engine/scene/ref.hpp"
#include "race/check_point.hpp"
#include "race/check_point_listener.hpp"

class LapTracker : public CheckPointListener {
 public:
  static constexpr const char* kCheckPointPassedMessage = "OnCheckPointPassed";
  static constexpr const char* kLapCompletedMessage = "OnLapCompleted";
  static constexpr const char* kAllLapsCompletedMessage = "OnAllLapsCompleted";
  static constexpr const char* kWrongCheckPointMessage = "OnWrongCheckPoint";
  static constexpr const char* kCrossedBackwardsMessage = "OnCrossedBackwards";
  // The gates' ungated ray receiver, the same one the finger's ground segments reach.
  static constexpr const char* kSegmentTestMessage = "OnRayHit";
  static constexpr const char* kDefaultNamePrefix = "Gate";

  static void Describe(engine::TypeBuilder<LapTracker, CheckPointListener>& type);

  // Collects the gates (by name when findByName is set), numbers them in list
  // order with this tracker as their listener, and resets.
  void Start() override;
  // The CheckPoint of the active scene object of that name; null when there
  // is no such object or it has no CheckPoint.
  static CheckPoint* FindCheckPoint(std::string_view name);
  // Casts the segment from one point to the other against the masked layers:
  // every gate it meets gets the segment-test message, nearest first.
  void TestSegment(engine::Vector3 from, engine::Vector3 to, int layerMask);
  // Re-arms the gates and clears the completed laps. True when nothing had
  // been passed since the last reset (no laps done and gate 0 expected).
  bool Reset();
  // Every gate unreached and gate 0 expected; the completed laps stay.
  void RearmCheckPoints();
  void ActivateCheckPoints();
  void DeactivateCheckPoints();
  // Gate 0, the last gate and the expected gate active, every other inactive.
  void UpdateActiveCheckPoints();
  void OnCheckPoint(CheckPoint* checkPoint) override;
  // The gate passes still needed for all laps.
  int Remaining() const;
  // The turn has completed the lap total.
  bool AllLapsDone() const { return lapsDone >= laps; }
  void SetReceiver(engine::GameObject* object) { receiver = object; }
  void SetCheckPointFilters(engine::GameObject* object);

  // The gates in lap order (replaced at start when findByName is set).
  std::vector<engine::Ref<CheckPoint>> checkPoints;
  engine::Ref<engine::GameObject> receiver;
  std::string namePrefix = kDefaultNamePrefix;
  // The lap total; the race set-up writes the run's laps here.
  int laps = 0;
  bool findByName = false;
  // The index of the gate expected next; the gate count once all laps are done.
  int next = 0;
  // Laps completed in the current drawing turn.
  int lapsDone = 0;
  // No OnCrossedBackwards while nothing has been passed in the turn.
  bool skipBackwardsAtStart = true;

 private:
  int Count() const { return static_cast<int>(checkPoints.size()); }
  // The gate of list position i (0 <= i < Count()); null for an empty or destroyed entry.
  CheckPoint* Gate(int i) const;
  void CollectByName();
  void Send(const char* message, engine::MessageArgument argument) const;
};
