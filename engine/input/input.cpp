/*
 * Answers the game's input queries straight from the shared InputState and keeps nothing itself.
 * Only button 0 is known, so another number gives false.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/input/input_state.hpp"

namespace engine {

bool Input::GetMouseButtonDown(int button) { return button == 0 && detail::InputState::Instance().down(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && detail::InputState::Instance().up(); }
bool Input::GetMouseButton(int button) { return button == 0 && detail::InputState::Instance().held(); }

Vector3 Input::mousePosition() {
  const Vector2 position = detail::InputState::Instance().position();
  return Vector3(position.x, position.y, 0.0f);
}

const std::string& Input::inputString() { return detail::InputState::Instance().text(); }

bool Input::GetKeyDown(std::string_view name) {
  const auto& keys = detail::InputState::Instance().keys();
  // The comparison is exact, so case matters, and an unknown name simply gives false.
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

}  // namespace engine
