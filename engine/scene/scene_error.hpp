#pragma once

#include <stdexcept>

namespace engine {

// A scene or prefab file that cannot be loaded; the message names the file,
// the object, the component and the field.
struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace engine
