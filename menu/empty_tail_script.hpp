#pragma once
// Carries nothing: scene data may place it after an object's other scripts, and it does nothing there.

#include "engine/scene/mono_behaviour.hpp"

class EmptyTailScript : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EmptyTailScript, engine::MonoBehaviour>& type);
};
