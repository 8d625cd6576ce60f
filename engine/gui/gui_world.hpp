#pragma once
// Runs the OnGUI passes once a frame, after rendering: Layout, one pass per
// pointer or key event of the frame, Repaint. It works headless too (the
// events and the controls' answers are the same); only the Repaint pass's
// drawing needs the renderer. GUI::skin and GUI::color start from the
// defaults at every behaviour's OnGUI call.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/gui/gui_event.hpp"
#include "engine/gui/gui_skin.hpp"
#include "engine/render/render_world.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine {
class MonoBehaviour;
}

namespace engine::detail {

class GuiWorld final : public Subsystem {
 public:
  GuiWorld();
  int order() const override { return kGuiOrder; }
  void AfterLateUpdate() override;
  void BeforeSceneTeardown() override;

  // The world whose OnGUI pass is running; null outside one.
  static GuiWorld* Running();

  Event& event() { return event_; }
  std::uint64_t NextControlId();
  std::uint64_t hotControl = 0;
  std::uint64_t keyboardControl = 0;

  GUISkin& skin();
  void set_skin(GUISkin* skin) { skin_ = skin; }
  Color color = Color::white();

  void DrawRect(const Rect& rect, const Color& color);
  void DrawImage(const Rect& rect, Texture& texture);
  void DrawText(const Rect& rect, std::string_view text, const GUIStyle& style);
  // The quads the last Repaint pass drew.
  const std::vector<ScreenQuad>& drawn() const { return quads_; }

 private:
  void RunPass(const Event& event);

  std::unique_ptr<GUISkin> defaultSkin_;
  Ref<GUISkin> skin_;
  Event event_;
  std::uint64_t behaviourKey_ = 0;
  std::uint32_t controlCount_ = 0;
  std::vector<ScreenQuad> quads_;
};

}  // namespace engine::detail
