/*
 * Registers the gate callbacks as operations under their own names; the pointers refer to virtual
 * members, so a call through them runs the override of the actual listener.
 */
#include "race/check_point_listener.hpp"

#include "engine/scene/type_builder.hpp"
#include "race/check_point.hpp"

void CheckPointListener::Describe(engine::TypeBuilder<CheckPointListener, engine::MonoBehaviour>& type) {
  type.Name("CheckPointListener")
      .Operation("OnCheckPoint", &CheckPointListener::OnCheckPoint)
      .Operation("OnCheckPointAgain", &CheckPointListener::OnCheckPointAgain)
      .Operation("OnCheckPointEvent3", &CheckPointListener::OnCheckPointEvent3)
      .Operation("OnCheckPointEvent4", &CheckPointListener::OnCheckPointEvent4)
      .Operation("OnCheckPointEvent5", &CheckPointListener::OnCheckPointEvent5);
}
