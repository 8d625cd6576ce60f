/*
 * Registers the rigid body type and the four collider types with the scene's type registry, which
 * makes their described fields and names available to scene loading.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/physics/box_collider.hpp"
#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void RegisterPhysicsTypes() {
  RegisterType<Rigidbody>();
  RegisterType<BoxCollider>();
  RegisterType<SphereCollider>();
  RegisterType<CapsuleCollider>();
  RegisterType<MeshCollider>();
}

}  // namespace engine
