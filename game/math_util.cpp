/*
 * Scales x by a power of ten, floors it in double and divides back: (1.239, 2) goes through 123.9
 * and 123 to 1.23.
 */
#include "game/math_util.hpp"

#include <cmath>

#include "engine/math/mathf.hpp"
#include "game/checked_convert.hpp"

float MathUtil::FloorToDecimals(float x, int decimals) {
  const float scale = engine::Mathf::Pow(10.0f, static_cast<float>(decimals));
  const int m = CheckedConvert::Low32(CheckedConvert::TruncateToInt64(scale));
  const auto scaled = static_cast<float>(static_cast<double>(x) * m);
  return static_cast<float>(std::floor(static_cast<double>(scaled)) / m);
}
