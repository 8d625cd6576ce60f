/*
 * Holds chosen axes of a rigid body at the values they had when the component started. Start
 * records the position and rotation, and each fixed step writes the recorded parts back for the
 * locks that are on. Both look up the Rigidbody on the same object and do nothing more without
 * one.
 */
#include "race/axis_lock.hpp"

#include "engine/core/debug.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Quaternion;
using engine::Rigidbody;
using engine::Vector3;

namespace {

// The x, y or z component (axis 0, 1, 2) of a vector or a quaternion.
template <class V>
float& AxisPart(V& value, int axis) {
  // Returns a reference, so callers can assign through it. Any axis other than 0 or 1 selects z.
  return axis == 0 ? value.x : (axis == 1 ? value.y : value.z);
}

}  // namespace

void AxisLock::Describe(engine::TypeBuilder<AxisLock, engine::MonoBehaviour>& type) {
  type.Name("AxisLock")
      .Field("lockPositionX", &AxisLock::lockPositionX)
      .Field("lockPositionY", &AxisLock::lockPositionY)
      .Field("lockPositionZ", &AxisLock::lockPositionZ)
      .Field("lockRotationX", &AxisLock::lockRotationX)
      .Field("lockRotationY", &AxisLock::lockRotationY)
      .Field("lockRotationZ", &AxisLock::lockRotationZ);
}

void AxisLock::Start() {
  const Rigidbody* body = GetComponent<Rigidbody>();
  if (body == nullptr) {
    engine::Debug::LogError("AxisLock on '" + name() + "': no Rigidbody on the object, so nothing is held");
    return;
  }
  startPosition = body->position();
  startRotation = transform().rotation();
}

void AxisLock::FixedUpdate() {
  Rigidbody* body = GetComponent<Rigidbody>();
  if (body == nullptr) return;
  // The flags are read every step, so a lock can be switched while running. It then returns the
  // axis to its value from Start, not to the one it had when switched on.
  const bool positionLocks[] = {lockPositionX, lockPositionY, lockPositionZ};
  const bool rotationLocks[] = {lockRotationX, lockRotationY, lockRotationZ};
  // Each lock reads afresh, so later locks see the earlier ones' writes.
  for (int axis = 0; axis < 3; ++axis) {
    if (!positionLocks[axis]) continue;
    Vector3 position = body->position();
    // With a start of (1, 2, 3) and only Y locked, a body at (4, 5, 6) goes to (4, 2, 6).
    AxisPart(position, axis) = AxisPart(startPosition, axis);
    body->set_position(position);
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (!rotationLocks[axis]) continue;
    Quaternion rotation = transform().rotation();
    AxisPart(rotation, axis) = AxisPart(startRotation, axis);
    transform().set_rotation(rotation);
    Vector3 spin = body->angularVelocity();
    // Clears the spin on this axis too, or the body would carry it into the next step; the other
    // axes keep theirs.
    AxisPart(spin, axis) = 0.0f;
    body->set_angularVelocity(spin);
  }
}
