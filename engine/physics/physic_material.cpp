/*
 * Lists the surface values, friction and bounciness, as named fields of the type description.
 */
#include "engine/physics/physic_material.hpp"

namespace engine {

void PhysicMaterial::Describe(PlainTypeBuilder<PhysicMaterial>& type) {
  type.Field("friction", &PhysicMaterial::friction).Field("bounciness", &PhysicMaterial::bounciness);
}

}  // namespace engine
