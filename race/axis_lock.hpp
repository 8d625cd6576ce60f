#pragma once
// Holds chosen components of a rigid body's position and of its rotation at
// the values they had when the component started. In every physics step a
// held position component is written back onto the body, and a held rotation
// component is written back into the transform's quaternion (x, y or z;
// w is never replaced and the quaternion is not renormalised) with the
// angular velocity about that axis set to 0. The position locks leave the
// velocity alone. With the x and z rotation locks on an upright body, the
// body turns about its vertical axis but does not tilt.
//
// Without a rigid body on its object the component does nothing (logged at
// start).

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/mono_behaviour.hpp"

class AxisLock : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AxisLock, engine::MonoBehaviour>& type);

  void Start() override;
  void FixedUpdate() override;

  bool lockPositionX = false;
  bool lockPositionY = false;
  bool lockPositionZ = false;
  bool lockRotationX = false;
  bool lockRotationY = false;
  bool lockRotationZ = false;
  engine::Vector3 startPosition;
  // All components 0 until the start, when the transform's rotation is taken.
  engine::Quaternion startRotation{0.0f, 0.0f, 0.0f, 0.0f};
};
