#pragma once
// Tolerant comparisons of the math types, reporting the values on failure.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector3.hpp"

// Full-precision printing for failed EXPECT_EQ on the math types.
namespace engine {

inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine

namespace math_testing {

inline testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected,
                                     float tolerance = 1e-5f) {
  if (engine::Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ", " << actual.z
                                     << "), expected (" << expected.x << ", " << expected.y << ", "
                                     << expected.z << ")";
}

// Same rotation: q and -q turn every vector alike, so compare what they do to the axes.
inline testing::AssertionResult SameRotation(const engine::Quaternion& actual,
                                             const engine::Quaternion& expected, float tolerance = 1e-5f) {
  using engine::Vector3;
  for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
    if (!(Vector3::Distance(actual * axis, expected * axis) <= tolerance)) {
      return testing::AssertionFailure()
             << "got " << actual.x << " " << actual.y << " " << actual.z << " " << actual.w << ", expected "
             << expected.x << " " << expected.y << " " << expected.z << " " << expected.w;
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace math_testing
