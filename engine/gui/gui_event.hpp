#pragma once
// The GUI event OnGUI is handling. Each frame the GUI runs a Layout pass,
// one pass for each pointer and key event of the frame (MouseDown before
// MouseUp), then a Repaint pass. Positions are GUI pixels: origin top left,
// y down.

#include <string>

#include "engine/math/vector2.hpp"

namespace engine {

enum class EventType { MouseDown, MouseUp, MouseDrag, KeyDown, Repaint, Layout, Used };

class Event {
 public:
  // Null outside OnGUI.
  static Event* current();

  EventType type = EventType::Repaint;
  Vector2 mousePosition;
  // KeyDown: the typed text (one character), or empty for a named key.
  std::string character;
  // KeyDown: the key's name ("backspace", "return" ...), or empty for typed text.
  std::string keyCode;

  // Marks the event handled: the OnGUI passes that follow see Used.
  void Use() { type = EventType::Used; }
};

namespace detail {
void SetCurrentEvent(Event* event);
}

}  // namespace engine
