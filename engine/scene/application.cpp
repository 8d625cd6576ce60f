/*
 * Passes game code's scene and quit requests to the current engine. A scene's number is its
 * position in the engine's sceneNames list; both forms of LoadLevel check against that list and
 * log an error instead of throwing when nothing matches.
 */
#include "engine/scene/application.hpp"

#include <algorithm>

#include "engine/core/debug.hpp"
#include "engine/scene/engine.hpp"

namespace engine {

void Application::LoadLevel(std::string_view name) {
  detail::Engine& engine = detail::Engine::Current();
  const auto& names = engine.sceneNames();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    Debug::LogError("LoadLevel: there is no scene named '" + std::string(name) + "'");
    return;
  }
  engine.RequestSceneLoad(std::string(name));
}

void Application::LoadLevel(int index) {
  const auto& names = detail::Engine::Current().sceneNames();
  // The size is cast to int so that both sides compare as signed numbers; with 3 scenes, 0 to 2
  // pass.
  if (index < 0 || index >= static_cast<int>(names.size())) {
    Debug::LogError("LoadLevel: there is no scene number " + std::to_string(index));
    return;
  }
  detail::Engine::Current().RequestSceneLoad(names[static_cast<std::size_t>(index)]);
}

const std::string& Application::loadedLevelName() { return detail::Engine::Current().loadedSceneName(); }

int Application::loadedLevel() {
  const auto& names = detail::Engine::Current().sceneNames();
  const auto found = std::find(names.begin(), names.end(), loadedLevelName());
  // -1 tells that the loaded scene's name is not in the list.
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int Application::levelCount() { return static_cast<int>(detail::Engine::Current().sceneNames().size()); }

void Application::Quit() { detail::Engine::Current().RequestQuit(); }

}  // namespace engine
