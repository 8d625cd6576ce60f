#pragma once
// A component that can be switched off on its own: a disabled behaviour gets
// no per-frame handlers, but still receives messages and delayed calls.

#include "engine/scene/component.hpp"

namespace engine {

class Behaviour : public Component {
 public:
  static void Describe(TypeBuilder<Behaviour, Component>& type);

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  // Enabled and on an active object.
  bool isActiveAndEnabled() const;

 protected:
  Behaviour() = default;
  // Called when the behaviour's enabled flag changes while its object is live.
  virtual void OnEnabledChanged() {}

 private:
  bool enabled_ = true;
};

}  // namespace engine
