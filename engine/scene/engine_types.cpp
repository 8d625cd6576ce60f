/*
 * Registers Transform and MonoBehaviour directly, then calls the physics, render, GUI, audio and
 * animation registration functions in turn, so one call to RegisterEngineTypes covers them
 * together.
 */
#include "engine/scene/engine_types.hpp"

#include "engine/animation/animation_types.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/gui/gui_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

void RegisterEngineTypes() {
  RegisterType<Transform>();
  RegisterType<MonoBehaviour>();
  RegisterPhysicsTypes();
  RegisterRenderTypes();
  RegisterGuiTypes();
  RegisterAudioTypes();
  RegisterAnimationTypes();
}

}  // namespace engine
