#pragma once
// Joining two arrays into a new one: the elements of a, then those of b.

#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

class ArrayUtil {
 public:
  static std::vector<engine::Vector3> ConcatVector3(const std::vector<engine::Vector3>& a,
                                                    const std::vector<engine::Vector3>& b);
  static std::vector<engine::Vector2> ConcatVector2(const std::vector<engine::Vector2>& a,
                                                    const std::vector<engine::Vector2>& b);
  static std::vector<int> ConcatInt(const std::vector<int>& a, const std::vector<int>& b);
};
