/*
 * Joins two vectors through one shared template, with a thin entry point for each element type;
 * the inputs stay unchanged and either may be empty.
 */
#include "game/array_util.hpp"

using engine::Vector2;
using engine::Vector3;

namespace {

template <class T>
std::vector<T> Concat(const std::vector<T>& a, const std::vector<T>& b) {
  std::vector<T> joined;
  // Reserving the combined size first keeps both inserts from reallocating.
  joined.reserve(a.size() + b.size());
  joined.insert(joined.end(), a.begin(), a.end());
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

}  // namespace

std::vector<Vector3> ArrayUtil::ConcatVector3(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
  return Concat(a, b);
}

std::vector<Vector2> ArrayUtil::ConcatVector2(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
  return Concat(a, b);
}

std::vector<int> ArrayUtil::ConcatInt(const std::vector<int>& a, const std::vector<int>& b) {
  return Concat(a, b);
}
