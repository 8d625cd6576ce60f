/*
 * Keeps a Bullet body beside the object's transform and translates between the two. Velocities
 * live in the Bullet body itself, while forces and torques only add up here until the world's step
 * uses them. Pose reads and writes first let the world copy in pending transform writes, then go
 * through the transform, and a write also places the Bullet body. Calls that set motion or add
 * force end in WakeUp, since Bullet would leave a sleeping body out of the step.
 */
#include "engine/physics/rigidbody.hpp"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void Rigidbody::Describe(TypeBuilder<Rigidbody, Component>& type) {
  type.Name("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints);
}

// The Bullet body exists from construction, so velocities can be set and read before the object
// joins a world. It points at shape_ without owning it; shape_ is declared first and so is
// destroyed after body_.
Rigidbody::Rigidbody() : shape_(std::make_unique<btCompoundShape>()) {
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape_.get(), btVector3(1.0f, 1.0f, 1.0f));
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
}

Rigidbody::~Rigidbody() {
  // The engine's own teardown frees objects without ending participation.
  if (world_ != nullptr) world_->Leave(*this);
}

void Rigidbody::OnParticipationBegin() {
  detail::PhysicsWorld& world = detail::PhysicsWorld::Current();
  world.SyncTransforms();
  world.Join(*this);
}

void Rigidbody::OnParticipationEnd() {
  if (world_ != nullptr) world_->Leave(*this);
}

Vector3 Rigidbody::velocity() const { return detail::FromBullet(body_->getLinearVelocity()); }

void Rigidbody::set_velocity(Vector3 value) {
  body_->setLinearVelocity(detail::ToBullet(value));
  WakeUp();
}

Vector3 Rigidbody::angularVelocity() const { return detail::FromBullet(body_->getAngularVelocity()); }

void Rigidbody::set_angularVelocity(Vector3 value) {
  body_->setAngularVelocity(detail::ToBullet(value));
  WakeUp();
}

Vector3 Rigidbody::position() const {
  if (world_ != nullptr) world_->SyncTransforms();
  return transform().position();
}

void Rigidbody::set_position(Vector3 value) {
  if (world_ != nullptr) world_->SyncTransforms();
  transform().set_position(value);
  PlaceBody(value, transform().rotation());
}

Quaternion Rigidbody::rotation() const {
  if (world_ != nullptr) world_->SyncTransforms();
  return transform().rotation();
}

void Rigidbody::set_rotation(Quaternion value) {
  if (world_ != nullptr) world_->SyncTransforms();
  transform().set_rotation(value);
  PlaceBody(transform().position(), value);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (world_ != nullptr) world_->SyncTransforms();
  return transform().position() + transform().rotation() * centerOfMass_;
}

// Bullet's origin is the centre of mass, so the offset is rotated and added: position (1, 0, 0),
// no rotation and centre (0, 0.5, 0) give (1, 0.5, 0). Expects the transform to be written
// already.
void Rigidbody::PlaceBody(Vector3 position, Quaternion rotation) {
  const btTransform pose = detail::MakeTransform(position + rotation * centerOfMass_, rotation);
  body_->setWorldTransform(pose);
  // Bullet keeps a separate pose for interpolation, which would otherwise still hold the old
  // place.
  body_->setInterpolationWorldTransform(pose);
  // Read back from the transform, not taken from the arguments, so the record equals what the
  // transform itself reports.
  syncedPosition_ = transform().position();
  syncedRotation_ = transform().rotation();
  if (world_ != nullptr) world_->Moved(*this);
  WakeUp();
}

void Rigidbody::AddForce(Vector3 force) {
  force_ += force;
  WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position) {
  force_ += force;
  // Lever arm cross force: an arm of (1, 0, 0) and a force of (0, 2, 0) add a torque of (0, 0, 2).
  torque_ += Vector3::Cross(position - worldCenterOfMass(), force);
  WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque) {
  torque_ += torque;
  WakeUp();
}

void Rigidbody::Sleep() {
  body_->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  body_->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  // Forces still waiting for a step are dropped too, so they cannot move the body once it wakes.
  force_ = Vector3::zero();
  torque_ = Vector3::zero();
  // A kinematic body follows its transform and never sleeps.
  if (!isKinematic) body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  // forceActivationState overwrites any state, so a body set never to deactivate must leave here
  // or it would lose that setting.
  if (body_->getActivationState() == DISABLE_DEACTIVATION) return;
  body_->forceActivationState(ACTIVE_TAG);
  // Restarts Bullet's count of slow time, so the body does not fall asleep again at once.
  body_->setDeactivationTime(0.0f);
}

bool Rigidbody::IsSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
