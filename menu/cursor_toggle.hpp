#pragma once
// Hides or shows the system pointer over the game's window (the engine's
// cursor-shown flag; the cursor is never locked). Inside an editor the
// pointer is the editor's own and is left alone.

#include "engine/scene/mono_behaviour.hpp"

class CursorToggle : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<CursorToggle, engine::MonoBehaviour>& type);

  static void SetOff();
  static void SetOn();
};
