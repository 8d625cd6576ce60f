/*
 * Places its object at the average position of a group and turns it toward a target, rebuilding
 * position and rotation from scratch in each LateUpdate.
 */
#include "scenery/group_camera_rig.hpp"

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/type_builder.hpp"
#include "scenery/extra_turns.hpp"

using engine::Vector3;

void GroupCameraRig::Describe(engine::TypeBuilder<GroupCameraRig, engine::MonoBehaviour>& type) {
  type.Name("GroupCameraRig")
      .Field("followTargets", &GroupCameraRig::followTargets)
      .Field("lookTarget", &GroupCameraRig::lookTarget)
      .Field("upTarget", &GroupCameraRig::upTarget)
      .Field("extraPitch", &GroupCameraRig::extraPitch)
      .Field("extraRoll", &GroupCameraRig::extraRoll)
      .Field("extraYaw", &GroupCameraRig::extraYaw);
}

void GroupCameraRig::LateUpdate() {
  if (followTargets.empty() || lookTarget.get() == nullptr) return;
  Vector3 sum = Vector3::zero();
  for (const engine::Ref<engine::Transform>& target : followTargets) {
    // Returning before anything is written keeps the old pose whole; skipping the target instead
    // would make the centre jump.
    if (target.get() == nullptr) return;
    sum = sum + target->position();
  }
  const Vector3 centre = sum / static_cast<float>(followTargets.size());
  engine::Transform& self = transform();
  self.set_position(centre);
  // After this reset up() is the world's up, and last frame's extra turns are gone.
  self.set_rotation(engine::Quaternion::identity());
  // LookAt takes a direction, so the up target's position is made relative to the centre.
  const Vector3 up = upTarget.get() != nullptr ? upTarget->position() - centre : self.up();
  self.LookAt(lookTarget->position(), up);
  ApplyExtraTurns(self, extraPitch, extraRoll, extraYaw);
}
