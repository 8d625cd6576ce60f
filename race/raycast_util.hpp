#pragma once
// Ray messages: a ray cast into the scene that sends a named message, with
// the world hit point as its Vector3 argument, to every object it hits,
// nearest first. An object without a receiver of that name is skipped
// quietly.

#include <string_view>

#include "engine/math/ray.hpp"

class RaycastUtil {
 public:
  RaycastUtil() = default;

  // A layer mask of -1 casts with the engine's default mask (every layer but
  // layer 2), not with every layer. Receivers run synchronously and may
  // destroy or deactivate objects further along the ray: those are skipped.
  static void RaycastSendMessage(const engine::Ray& ray, float length, std::string_view message,
                                 int layerMask);

  // Does nothing: the class is used through its static operation alone.
  static void Main() {}
};
