#pragma once
// The demo scene's GUI: a button that recolours the cube each time it is
// clicked, and a label counting the clicks.

#include <string>

#include "engine/gui/gui_skin.hpp"
#include "engine/math/rect.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/ref.hpp"

class DemoButton final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<DemoButton, engine::MonoBehaviour>& type);

  void OnGUI() override;

  engine::Ref<engine::GUISkin> skin;
  engine::Ref<engine::Renderer> target;
  engine::Rect position{10.0f, 10.0f, 120.0f, 32.0f};
  std::string label = "Recolour";
  int presses = 0;
};
