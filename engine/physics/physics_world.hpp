#pragma once
// The Bullet world behind the running scene: the bodies and colliders that
// take part (their objects active), one physics step in every fixed step, and
// the trigger and collision messages after it.
//
// A step: the poses of transforms written since the last look are copied
// into Bullet, the shapes of colliders whose values or scale changed are
// rebuilt (and colliders that changed body rebound), forces and drag change
// the velocities, Bullet steps 0.02 s, the simulated poses are written back
// to the transforms, then OnTriggerEnter and OnCollisionEnter go to the
// running behaviours of both objects of every pair that began to overlap or
// touch (closer than 1 mm, or stopped short by this step; it stays touching
// while Bullet keeps a contact), and, when it is elsewhere, of the attached
// body's object. Contacts are found and resolved only inside the step.
//
// Ray casts test each active collider's exact shape at its transform's pose,
// so they always see the latest writes. A body with several colliders, or
// one on a child object, is a Bullet compound; a trigger on a body is its own
// Bullet object that follows the body's transform.

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/math/ray.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/scene/object_table.hpp"
#include "engine/scene/subsystem.hpp"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

class PhysicsWorld final : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current engine, made on first use.
  static PhysicsWorld& Current();

  int order() const override { return kPhysicsOrder; }
  void AfterFixedUpdate() override;

  void Join(Collider& collider);
  void Leave(Collider& collider);
  void Join(Rigidbody& body);
  void Leave(Rigidbody& body);
  // A collider that stops existing: its ignored pairs go with it.
  void Forget(const Collider& collider);
  // The body's pose was written from outside the step.
  void Moved(Rigidbody& body);

  Vector3 gravity() const { return gravity_; }
  void set_gravity(Vector3 value);

  std::vector<RaycastHit> RaycastAll(const Ray& ray, float distance, int layerMask);
  void IgnoreCollision(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(const Collider& a, const Collider& b) const;
  // Whether Bullet may pair the two objects at all.
  bool MayPair(const btCollisionObject& a, const btCollisionObject& b) const;

  // Copies the poses of transforms written since the last look into Bullet.
  void SyncTransforms();
  void Step(float deltaTime);

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Contact;
  static PairKey KeyOf(const Collider& a, const Collider& b);

  void RefreshBindings(bool reattach);
  void Rebind(Collider& collider, bool reattach);
  void FlushBodies();
  void DetachFromBody(Collider& collider);
  void AddStandalone(Collider& collider);
  void RemoveStandalone(Collider& collider);
  void RebuildBody(Rigidbody& body);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void ApplyBodySettings(Rigidbody& body);
  void IntegrateForcesAndDrag(Rigidbody& body, float deltaTime);
  void WriteBack(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void SyncBody(Rigidbody& body);
  // The Bullet object the collider is part of; null before it first joined.
  static btCollisionObject* BulletObjectOf(Collider& collider);
  void UnpairObjects(Collider& a, Collider& b);
  std::vector<Contact> FindNewContacts();
  void Deliver(const Contact& contact);

  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<Collider*> colliders_;  // in joining order
  std::vector<Rigidbody*> bodies_;    // in joining order
  std::set<PairKey> ignored_;
  std::set<PairKey> touching_;
  std::uint64_t seenTransformWrites_ = 0;
  std::uint64_t stepWrites_ = 0;  // the write count after the last step's write-back
  bool bindingsChanged_ = true;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine::detail
