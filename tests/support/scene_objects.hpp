#pragma once
// The running scene's objects by name, for tests that reach into a loaded
// scene: each throws when the object or its component is missing, so a test
// fails with the name instead of dereferencing null.

#include <stdexcept>
#include <string>

#include "engine/scene/game_object.hpp"

namespace testing_support {

// Any game object of the running scene by name, active or not.
engine::GameObject& Named(const std::string& name);

template <class T>
T& On(const std::string& name) {
  T* component = Named(name).GetComponent<T>();
  if (component == nullptr) throw std::runtime_error(name + " has no such component");
  return *component;
}

}  // namespace testing_support
