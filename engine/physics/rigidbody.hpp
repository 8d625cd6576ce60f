#pragma once
// A body that the physics step moves: forces, gravity, drag and contacts
// change its velocities, and each step writes its pose back to the transform.
// Its shape is made of the non-trigger colliders that name it as their
// attachedRigidbody; its centre of mass is their volume-weighted centre.
//
// Velocities and poses read back at once whatever was last written, also
// while the object is inactive: the body then keeps its state, out of the
// simulation, until the object is active again. Writing the pose here moves
// the transform at once, and writing the transform moves the body.
//
// Each fixed step, in this order: the forces added since the last step change
// the velocities (dv = F / mass * dt), then drag scales them as
// v := v * max(0, 1 - drag * dt) (angularDrag likewise), then gravity,
// contacts and the motion itself.

#include <memory>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/rigidbody_constraints.hpp"
#include "engine/scene/component.hpp"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;

namespace detail {
class PhysicsWorld;
}

class Rigidbody final : public Component {
 public:
  static void Describe(TypeBuilder<Rigidbody, Component>& type);
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  // Moved only by its transform (or position and rotation here); pushes
  // other bodies but is never pushed.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  Vector3 velocity() const;
  void set_velocity(Vector3 value);
  // Radians per second about each world axis.
  Vector3 angularVelocity() const;
  void set_angularVelocity(Vector3 value);
  // The pose of the object (not of the centre of mass).
  Vector3 position() const;
  void set_position(Vector3 value);
  Quaternion rotation() const;
  void set_rotation(Quaternion value);
  Vector3 worldCenterOfMass() const;

  // Forces act in the next step. Adding one wakes the body.
  void AddForce(Vector3 force);
  // The force, and the torque it makes about the centre of mass.
  void AddForceAtPosition(Vector3 force, Vector3 position);
  void AddTorque(Vector3 torque);

  // A sleeping body stands still and is left out of the step until a force,
  // a write of its velocity or pose, WakeUp, or a touching body wakes it. A
  // body also falls asleep by itself after 2 s slower than 0.8 m/s and
  // 1 rad/s (Bullet's thresholds).
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

 protected:
  void OnParticipationBegin() override;
  void OnParticipationEnd() override;

 private:
  friend class detail::PhysicsWorld;

  // The Bullet body's frame sits at the centre of mass.
  void PlaceBody(Vector3 position, Quaternion rotation);

  detail::PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> parts_;
  bool partsChanged_ = true;
  Vector3 centerOfMass_;                   // in the object's own axes
  Vector3 unitInertia_{1.0f, 1.0f, 1.0f};  // for a mass of 1
  Vector3 force_;
  Vector3 torque_;
  Vector3 stepVelocity_;       // as the last step began
  float appliedMass_ = -1.0f;  // what mass was when last given to Bullet
  bool settingsStale_ = true;
  bool appliedKinematic_ = false;
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
};

}  // namespace engine
