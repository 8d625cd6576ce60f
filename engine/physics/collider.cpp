/*
 * Ties a collider's life to the physics world: it joins when participation begins, leaves when
 * that ends, and on destruction is also forgotten by the world.
 */
#include "engine/physics/collider.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void Collider::Describe(TypeBuilder<Collider, Component>& type) {
  type.Name("Collider").Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

Collider::Collider() = default;

Collider::~Collider() {
  // The engine's own teardown frees objects without ending participation.
  if (world_ != nullptr) world_->Leave(*this);
  // The engine or its physics world may already be gone at this point, so both are looked up and
  // tested.
  if (detail::Engine* engine = detail::Engine::TryCurrent()) {
    if (auto* world = engine->FindSubsystem<detail::PhysicsWorld>()) world->Forget(*this);
  }
}

Rigidbody* Collider::attachedRigidbody() const {
  // The search starts at the collider's own object, so the nearest body up the hierarchy wins;
  // null means there is none.
  for (const Transform* node = &transform(); node != nullptr; node = node->parent()) {
    if (Rigidbody* body = node->gameObject().GetComponent<Rigidbody>()) return body;
  }
  return nullptr;
}

void Collider::OnParticipationBegin() { detail::PhysicsWorld::Current().Join(*this); }

void Collider::OnParticipationEnd() {
  if (world_ != nullptr) world_->Leave(*this);
}

}  // namespace engine
