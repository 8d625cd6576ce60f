/*
 * Start picks one camera, and LateUpdate then rebuilds the object's whole rotation from that
 * camera's forward direction in every frame. Nothing is carried over from the previous frame's
 * rotation.
 */
#include "scenery/align_to_target.hpp"

#include <vector>

#include "engine/core/debug.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"
#include "scenery/extra_turns.hpp"

void AlignToTarget::Describe(engine::TypeBuilder<AlignToTarget, engine::MonoBehaviour>& type) {
  type.Name("AlignToTarget")
      .Field("extraPitch", &AlignToTarget::extraPitch)
      .Field("extraRoll", &AlignToTarget::extraRoll)
      .Field("extraYaw", &AlignToTarget::extraYaw)
      .Operation("Enable", &AlignToTarget::Enable)
      .Operation("Disable", &AlignToTarget::Disable);
}

void AlignToTarget::Start() {
  const std::vector<engine::Camera*> cameras = engine::Object::FindObjectsOfType<engine::Camera>();
  if (!cameras.empty()) alignTarget = cameras.front();
}

void AlignToTarget::LateUpdate() {
  const engine::Camera* camera = alignTarget.get();
  if (camera == nullptr) return;
  engine::Debug::LogTrace(kTraceText);
  engine::Transform& self = transform();
  // The reset makes up() below the world's up, and it keeps the extra turns from piling up frame
  // after frame.
  self.set_rotation(engine::Quaternion::identity());
  self.LookAt(self.position() + camera->transform().forward(), self.up());
  ApplyExtraTurns(self, extraPitch, extraRoll, extraYaw);
}
