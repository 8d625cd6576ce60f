#pragma once
// A checkpoint gate of the lap. A ray hit (the drawn line's segments, the
// finger's ground segments) or a trigger entry passes the gate and tells its
// listener: OnCheckPoint the first time since the gate was armed,
// OnCheckPointAgain for a trigger entry on a gate already reached. Rays never
// pass a reached gate.
//
// A gate without a listener (one the lap tracker did not collect) records
// the pass, logs it and tells nobody.

#include "engine/math/vector3.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"
#include "race/check_point_listener.hpp"

class CheckPoint : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<CheckPoint, engine::MonoBehaviour>& type);

  void SetIndex(int i) { index = i; }
  int GetIndex() const { return index; }
  void SetListener(CheckPointListener* value) { listener = value; }
  void SetFilter(engine::GameObject* value) { filter = value; }
  engine::Vector3 GetLastPosition() const { return lastPosition; }
  // Arms the gate again (two names for the same thing).
  void ResetReached() { reached = false; }
  void ClearReached() { reached = false; }

  // Ray receivers: each passes an unreached gate at the hit point. OnRayHit
  // always answers; the A and B receivers only when their option is set.
  void OnRayHit(engine::Vector3 point);
  void OnRayHitA(engine::Vector3 point);
  void OnRayHitB(engine::Vector3 point);
  // Passes the gate at the entering collider's position, reached or not;
  // with a filter object set, only that object's colliders count.
  void OnTriggerEnter(engine::Collider& other) override;

  void Trigger(engine::Vector3 position);

  engine::Ref<CheckPointListener> listener;
  engine::Ref<engine::GameObject> filter;
  int index = 0;
  bool reached = false;
  // Where the gate was last triggered, first pass or repeated.
  engine::Vector3 lastPosition;
  bool rayHitAEnabled = false;
  bool rayHitBEnabled = false;
};
