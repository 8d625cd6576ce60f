/*
 * Each control call looks at the running GuiWorld's current event and does what that pass calls
 * for: Repaint draws, pointer and key passes change state. Controls keep nothing themselves; a
 * Button or TextField takes an id from the world and compares it with hotControl (the pressed
 * button) or keyboardControl (the field being typed in). The overloads without a style take one
 * from the world's skin and call the full version.
 */
#include "engine/gui/gui.hpp"

#include "engine/gui/gui_world.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace {

detail::GuiWorld* World() { return detail::GuiWorld::Running(); }

void RemoveLastCharacter(std::string& text) {
  if (text.empty()) return;
  std::size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  text.erase(at);
}

void DrawFrame(detail::GuiWorld& world, const Rect& position, std::string_view text, const GUIStyle& style,
               bool active) {
  world.DrawRect(position, active ? style.activeBackgroundColor : style.backgroundColor);
  world.DrawText(position, text, style);
}

}  // namespace

void GUI::Box(const Rect& position, std::string_view text) {
  if (auto* world = World()) Box(position, text, world->skin().box);
}

// Box and Label take no control id, so showing or hiding one does not use up an id.
void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
  detail::GuiWorld* world = World();
  if (world == nullptr) return;
  if (world->event().type == EventType::Repaint) DrawFrame(*world, position, text, style, false);
}

void GUI::Label(const Rect& position, std::string_view text) {
  if (auto* world = World()) Label(position, text, world->skin().label);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
  detail::GuiWorld* world = World();
  if (world == nullptr) return;
  if (world->event().type == EventType::Repaint) DrawFrame(*world, position, text, style, false);
}

bool GUI::Button(const Rect& position, std::string_view text) {
  auto* world = World();
  return world != nullptr && Button(position, text, world->skin().button);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
  detail::GuiWorld* world = World();
  if (world == nullptr) return false;
  // Taken before the switch so that the button uses one id in every pass, whatever the event.
  // Taking it in some cases only would make the number of ids differ between passes.
  const std::uint64_t id = world->NextControlId();
  Event& event = world->event();
  switch (event.type) {
    case EventType::MouseDown:
      if (position.Contains(event.mousePosition)) {
        world->hotControl = id;
        event.Use();
      }
      return false;
    case EventType::MouseUp:
      // A release belongs to the button where the press began; others leave the event unused.
      if (world->hotControl != id) return false;
      // The press ends here even when the pointer has left the button; then the result is false.
      // Use changes only the type, so mousePosition is still valid below.
      world->hotControl = 0;
      event.Use();
      return position.Contains(event.mousePosition);
    case EventType::Repaint:
      // The active colour shows for as long as the press is held, even with the pointer outside.
      DrawFrame(*world, position, text, style, world->hotControl == id);
      return false;
    default:
      return false;
  }
}

std::string GUI::TextField(const Rect& position, std::string_view text) {
  auto* world = World();
  // Without a world the text comes back unchanged, so a caller that assigns the result loses
  // nothing.
  return world != nullptr ? TextField(position, text, world->skin().textField) : std::string(text);
}

std::string GUI::TextField(const Rect& position, std::string_view text, const GUIStyle& style) {
  std::string edited(text);
  detail::GuiWorld* world = World();
  if (world == nullptr) return edited;
  const std::uint64_t id = world->NextControlId();
  Event& event = world->event();
  switch (event.type) {
    case EventType::MouseDown:
      if (position.Contains(event.mousePosition)) {
        world->keyboardControl = id;
        event.Use();
      } else if (world->keyboardControl == id) {
        // A press elsewhere gives up the keyboard but does not use the event, so another control
        // can still take the press.
        world->keyboardControl = 0;
      }
      break;
    case EventType::KeyDown:
      if (world->keyboardControl != id) break;
      if (!event.character.empty()) {
        edited += event.character;
        event.Use();
      } else if (event.keyCode == "backspace") {
        RemoveLastCharacter(edited);
        event.Use();
      }
      break;
    case EventType::Repaint:
      DrawFrame(*world, position, edited, style, world->keyboardControl == id);
      break;
    default:
      break;
  }
  // The field does not keep the text: the caller has to store the result and pass it in again next
  // time.
  return edited;
}

void GUI::DrawTexture(const Rect& position, Texture* image) {
  detail::GuiWorld* world = World();
  // The null test on world must come before its event is read.
  if (world == nullptr || image == nullptr || world->event().type != EventType::Repaint) return;
  world->DrawImage(position, *image);
}

GUISkin* GUI::skin() {
  detail::GuiWorld* world = World();
  return world != nullptr ? &world->skin() : nullptr;
}

void GUI::set_skin(GUISkin* skin) {
  if (auto* world = World()) world->set_skin(skin);
}

Color GUI::color() {
  detail::GuiWorld* world = World();
  return world != nullptr ? world->color : Color::white();
}

void GUI::set_color(const Color& color) {
  if (auto* world = World()) world->color = color;
}

}  // namespace engine
