#pragma once
// How a collider's surface meets another: its friction and its bounciness.
// Where two colliders touch, each value is the mean of the two surfaces'.

#include "engine/scene/field_codec.hpp"

namespace engine {

struct PhysicMaterial {
  static void Describe(PlainTypeBuilder<PhysicMaterial>& type);

  float friction = 0.6f;
  // 0 keeps none of the approach speed, 1 keeps all of it.
  float bounciness = 0.0f;
};

}  // namespace engine
