#pragma once
// One stored preference: an int, a float or a UTF-8 string. Which of the three it holds is part of the
// value, so a read with another type can fall back to its default.

#include <bit>
#include <cstdint>
#include <string>
#include <variant>

namespace engine::detail {

using PreferenceValue = std::variant<int, float, std::string>;

// Floats compare by their 32 bits: a NaN equals the same NaN, and -0 differs from +0, because that is
// what a reader gets back.
inline bool IdenticalValues(const PreferenceValue& a, const PreferenceValue& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace engine::detail
