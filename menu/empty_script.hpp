#pragma once
// Carries nothing: scene data may place it on any object, and it does nothing there.

#include "engine/scene/mono_behaviour.hpp"

class EmptyScript : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EmptyScript, engine::MonoBehaviour>& type);
};
