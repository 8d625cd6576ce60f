/*
 * Sets the engine's cursor-shown flag; both calls ask isEditor each time, and in an editor the
 * flag keeps the value it had.
 */
#include "menu/cursor_toggle.hpp"

#include "engine/input/screen.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/type_builder.hpp"

void CursorToggle::Describe(engine::TypeBuilder<CursorToggle, engine::MonoBehaviour>& type) {
  type.Name("CursorToggle");
}

void CursorToggle::SetOff() {
  if (!engine::Application::isEditor()) engine::Screen::set_showCursor(false);
}

void CursorToggle::SetOn() {
  if (!engine::Application::isEditor()) engine::Screen::set_showCursor(true);
}
