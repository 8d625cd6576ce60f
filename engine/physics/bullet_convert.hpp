#pragma once
// Values between the engine's math types and Bullet's. Components map one
// to one: Bullet's formulas do not depend on the handedness of the axes.

#include <LinearMath/btTransform.h>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

namespace engine::detail {

inline btVector3 ToBullet(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

btTransform MakeTransform(Vector3 position, Quaternion rotation);
// The absolute values of the scale's components.
Vector3 AbsoluteScale(Vector3 scale);

}  // namespace engine::detail
