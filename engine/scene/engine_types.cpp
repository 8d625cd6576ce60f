#include "engine/scene/engine_types.hpp"

#include "engine/physics/physics_types.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void RegisterEngineTypes() {
  RegisterType<Transform>();
  RegisterType<MonoBehaviour>();
  RegisterType<Camera>();
  RegisterPhysicsTypes();
}

}  // namespace engine
