#pragma once
// Loads a scene named in the scene data when a button's message reaches it:
// a message carries no text, so the name is a field. The button usually sits
// on the loader's own object and targets it.

#include <string>

#include "engine/scene/mono_behaviour.hpp"

class SceneLoader : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<SceneLoader, engine::MonoBehaviour>& type);

  // At the end of this frame; an unknown name is logged and nothing loads.
  void LoadScene();

  std::string sceneName;
};
