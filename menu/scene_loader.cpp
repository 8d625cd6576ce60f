/*
 * Passes the scene name held in its field to the engine's level loading when the LoadScene
 * operation is invoked.
 */
#include "menu/scene_loader.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/type_builder.hpp"

void SceneLoader::Describe(engine::TypeBuilder<SceneLoader, engine::MonoBehaviour>& type) {
  type.Name("SceneLoader")
      .Field("sceneName", &SceneLoader::sceneName)
      .Operation("LoadScene", &SceneLoader::LoadScene);
}

void SceneLoader::LoadScene() { engine::Application::LoadLevel(sceneName); }
