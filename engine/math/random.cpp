#include "engine/math/random.hpp"

#include "engine/math/mathf.hpp"
#include "engine/math/pcg32.hpp"

namespace engine {
namespace {

// The published default stream, 1442695040888963407 once shifted into the increment.
constexpr std::uint64_t kStream = 721347520444481703ull;

detail::Pcg32& Generator() {
  static detail::Pcg32 generator(0, kStream);
  return generator;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator() = detail::Pcg32(seed, kStream); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Draws below 2^32 mod span would make the low values a little more likely; they are drawn again.
  const std::uint32_t rejectBelow = (0u - span) % span;
  std::uint32_t draw = Generator().Next();
  while (draw < rejectBelow) draw = Generator().Next();
  return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Range(float min, float max) {
  const float picked = min + (max - min) * value();
  // Rounding may step just past an end; the ends are promised.
  return Mathf::Clamp(picked, Mathf::Min(min, max), Mathf::Max(min, max));
}

float Random::value() {
  constexpr float kSteps = 16777215.0f;  // 2^24 - 1, so the largest 24-bit draw gives exactly 1
  return static_cast<float>(Generator().Next() >> 8u) / kSteps;
}

}  // namespace engine
