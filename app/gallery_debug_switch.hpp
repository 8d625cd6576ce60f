#pragma once
// Shows and hides the gallery's resource debug screen (its object), which
// would otherwise cover part of the board; each time it shows the screen it
// also lists the loaded textures, meshes and audio clips in the log.

#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class GalleryDebugSwitch final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GalleryDebugSwitch, engine::MonoBehaviour>& type);

  void Toggle();

  engine::Ref<engine::GameObject> screen;
};
