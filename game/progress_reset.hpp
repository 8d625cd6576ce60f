#pragma once
// Wipes all saved progress when its scene starts: results, score lists, and
// then every key of the preference store (names, volumes, widget states too).

#include "engine/scene/mono_behaviour.hpp"

class ProgressReset : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<ProgressReset, engine::MonoBehaviour>& type);

  void Start() override;
};
