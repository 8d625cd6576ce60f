#pragma once
// Switches one renderer off when the scene starts; it stays off until
// something else turns it on. Without a renderer it does nothing.

#include "engine/render/renderer.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class RendererSwitch : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<RendererSwitch, engine::MonoBehaviour>& type);

  void Start() override;

  engine::Ref<engine::Renderer> targetRenderer;
};
