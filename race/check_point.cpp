/*
 * Turns ray hits and trigger entries into gate passes that go through Trigger. The ray receivers
 * test reached before they call it and OnTriggerEnter does not, so of these only a collider can
 * report a repeated pass. Trigger stores the position before it tells the listener, so
 * GetLastPosition is already current inside the callback.
 */
#include "race/check_point.hpp"

#include "engine/core/debug.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Vector3;

void CheckPoint::Describe(engine::TypeBuilder<CheckPoint, engine::MonoBehaviour>& type) {
  type.Name("CheckPoint")
      .Field("listener", &CheckPoint::listener)
      .Field("filter", &CheckPoint::filter)
      .Field("index", &CheckPoint::index)
      .Field("reached", &CheckPoint::reached)
      .Field("lastPosition", &CheckPoint::lastPosition)
      .Field("rayHitAEnabled", &CheckPoint::rayHitAEnabled)
      .Field("rayHitBEnabled", &CheckPoint::rayHitBEnabled)
      .Operation("OnRayHit", &CheckPoint::OnRayHit)
      .Operation("OnRayHitA", &CheckPoint::OnRayHitA)
      .Operation("OnRayHitB", &CheckPoint::OnRayHitB);
}

void CheckPoint::OnRayHit(Vector3 point) {
  if (!reached) Trigger(point);
}

void CheckPoint::OnRayHitA(Vector3 point) {
  if (!reached && rayHitAEnabled) Trigger(point);
}

void CheckPoint::OnRayHitB(Vector3 point) {
  if (!reached && rayHitBEnabled) Trigger(point);
}

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* only = filter.get();
  if (only == nullptr || &other.gameObject() == only) Trigger(other.transform().position());
}

void CheckPoint::Trigger(Vector3 position) {
  lastPosition = position;
  CheckPointListener* told = listener.get();
  if (!reached) {
    // Set before the listener is told, so that a listener may re-arm the gate from inside
    // OnCheckPoint; set afterwards, it would undo that.
    reached = true;
    if (told == nullptr) {
      engine::Debug::LogWarning(
          "CheckPoint on '" + name() +
          "': passed, but no lap tracker collected this gate, so the pass counts for nothing");
      return;
    }
    told->OnCheckPoint(this);
  } else if (told != nullptr) {
    told->OnCheckPointAgain(this);
  }
}
