#pragma once
// Four hooks that do nothing, for scene data to place; nothing derives from
// it or calls them.

#include "engine/scene/mono_behaviour.hpp"

class EmptyHooks : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EmptyHooks, engine::MonoBehaviour>& type);

  virtual void HookA() {}
  virtual void HookB() {}
  virtual void HookC() {}
  virtual void HookD() {}
};
