/*
 * Builds Bullet transforms and strips the signs from scales, so that mirrored objects measure the
 * same as unmirrored ones.
 */
#include "engine/physics/bullet_convert.hpp"

#include <cmath>

namespace engine::detail {

btTransform MakeTransform(Vector3 position, Quaternion rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 AbsoluteScale(Vector3 scale) {
  return Vector3(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
}

}  // namespace engine::detail
