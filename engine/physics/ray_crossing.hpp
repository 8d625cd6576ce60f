#pragma once
// Where a ray from origin along a unit direction first enters a round
// shape; nothing when it misses or starts inside (or on the surface).

#include <optional>

#include "engine/math/vector3.hpp"

namespace engine::detail {

std::optional<float> RayEntersSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius);
// An infinite cylinder around the line through base along the unit axis.
std::optional<float> RayEntersCylinder(Vector3 origin, Vector3 direction, Vector3 base, Vector3 axis,
                                       float radius);

}  // namespace engine::detail
