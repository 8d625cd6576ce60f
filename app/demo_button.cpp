/*
 * Draws the button and the label to its right from OnGUI, and handles a press in that same call. A
 * press raises the count, logs it and picks the target's next colour from the count. Describe
 * binds the editable fields to names; presses is not among them.
 */
#include "app/demo_button.hpp"

#include <array>

#include "engine/core/debug.hpp"
#include "engine/gui/gui.hpp"
#include "engine/scene/type_builder.hpp"

namespace {

constexpr std::array<engine::Color, 3> kCubeColours{
    engine::Color(0.85f, 0.15f, 0.1f), engine::Color(0.95f, 0.8f, 0.1f), engine::Color(0.6f, 0.2f, 0.8f)};

}  // namespace

void DemoButton::Describe(engine::TypeBuilder<DemoButton, engine::MonoBehaviour>& type) {
  type.Name("DemoButton")
      .Field("skin", &DemoButton::skin)
      .Field("target", &DemoButton::target)
      .Field("position", &DemoButton::position)
      .Field("label", &DemoButton::label);
}

void DemoButton::OnGUI() {
  engine::GUI::set_skin(skin.get());
  if (engine::GUI::Button(position, label)) {
    ++presses;
    engine::Debug::Log("demo button pressed " + std::to_string(presses) + " times");
    // The count is already raised, so the first press picks entry 1, the second entry 2 and the
    // third entry 0. Without a target the press is still counted and logged.
    if (target)
      target->material()->set_color(kCubeColours[static_cast<std::size_t>(presses) % kCubeColours.size()]);
  }
  const engine::Rect status(position.x + position.width + 10.0f, position.y, 160.0f, position.height);
  engine::GUI::Label(status, "presses: " + std::to_string(presses), engine::GUI::skin()->GetStyle("status"));
}
