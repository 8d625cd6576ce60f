#pragma once
// A shape on a game object that rays hit and that touches other colliders.
// A collider belongs to the Rigidbody on its object or on the nearest
// ancestor that has one (its attachedRigidbody) and moves with that body;
// without one it is static. A trigger is never pushed and pushes nothing: it
// only reports what enters it. Colliders take part in the simulation, rays
// and contacts exactly while their object is active.

#include <array>
#include <memory>
#include <optional>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/physic_material.hpp"
#include "engine/scene/component.hpp"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
}

class Collider : public Component {
 public:
  static void Describe(TypeBuilder<Collider, Component>& type);
  ~Collider() override;

  bool isTrigger = false;
  PhysicMaterial material;

  // The Rigidbody on this object or on its nearest ancestor; null when none.
  Rigidbody* attachedRigidbody() const;

 protected:
  Collider();
  void OnParticipationBegin() override;
  void OnParticipationEnd() override;

  // The shape, its centre at the origin, for the collider's world scale.
  virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
  // The values the shape is built from besides the scale; a change rebuilds it.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  // The centre of the shape in the object's own (unscaled) axes.
  virtual Vector3 shapeCenter() const { return Vector3::zero(); }
  virtual float Volume(Vector3 scale) const = 0;
  // Shapes that can only be static (triangle meshes) never join a body.
  virtual bool canMove() const { return true; }
  // The first crossing of the surface by the ray from origin along the unit
  // direction, in the shape's frame, with 0 < t <= maxDistance. A ray that
  // starts inside the shape meets nothing.
  struct ShapeHit {
    float distance;
    Vector3 normal;
  };
  virtual std::optional<ShapeHit> RaycastShape(Vector3 origin, Vector3 direction, float maxDistance,
                                               Vector3 scale, btCollisionShape& built) const = 0;

 private:
  friend class detail::PhysicsWorld;

  detail::PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btCollisionShape> shape_;
  // Its own Bullet object while static or a trigger; null while part of a body.
  std::unique_ptr<btCollisionObject> object_;
  Rigidbody* body_ = nullptr;
  ShapeKey builtKey_{};
  Vector3 builtScale_;
  bool builtTrigger_ = false;
  bool ridesBody_ = false;  // a trigger that follows its attached body
  Vector3 syncedPosition_;
  Quaternion syncedRotation_;
};

}  // namespace engine
