#pragma once
// Carries nothing: scene data may place it among a widget's scripts, and it does nothing there.

#include "engine/scene/mono_behaviour.hpp"

class EmptyWidgetScript : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EmptyWidgetScript, engine::MonoBehaviour>& type);
};
