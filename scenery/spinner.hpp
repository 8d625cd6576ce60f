#pragma once
// Turns its object about its own axes at a constant rate in degrees per
// second, scaled by each frame's duration so the turn does not depend on the
// frame rate.

#include "engine/math/vector3.hpp"
#include "engine/scene/mono_behaviour.hpp"

class Spinner : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Spinner, engine::MonoBehaviour>& type);

  void Update() override;

  engine::Vector3 spinRate;
};
