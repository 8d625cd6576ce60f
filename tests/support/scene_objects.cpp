/*
 * Walks the running engine's scene in its object order and returns the first object with the name,
 * so among duplicates the earliest wins.
 */
#include "tests/support/scene_objects.hpp"

#include "engine/scene/container.hpp"
#include "engine/scene/engine.hpp"

namespace testing_support {

engine::GameObject& Named(const std::string& name) {
  for (engine::GameObject* object : engine::detail::Engine::Current().scene().ObjectsInOrder()) {
    if (object->name() == name) return *object;
  }
  throw std::runtime_error("no object named " + name);
}

}  // namespace testing_support
