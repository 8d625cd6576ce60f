#pragma once
// PCG32 (PCG-XSH-RR: 64-bit linear congruential state, 32-bit output by
// xorshift and random rotation), as published by M. E. O'Neill. Integer
// arithmetic only, so a seed gives the same numbers on every machine.

#include <cstdint>

namespace engine::detail {

class Pcg32 {
 public:
  // Seeded the way the published reference seeds it: state 0, one step, add the seed, one step. stream
  // picks one of 2^63 independent sequences.
  constexpr Pcg32(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    Next();
    state_ += seed;
    Next();
  }

  constexpr std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
  }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_;
};

}  // namespace engine::detail
