#pragma once
// A component with no fields and no behaviour, for scene data that wants a
// script component on an object without one doing anything.

#include "engine/scene/mono_behaviour.hpp"

class EmptyBehaviour : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EmptyBehaviour, engine::MonoBehaviour>& type);
};
