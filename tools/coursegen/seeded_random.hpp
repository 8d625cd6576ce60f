#pragma once

#include <cstdint>

namespace coursegen {

// The same numbers in [0, 1) on every run from the same seed: a linear congruential generator, so that
// the pictures and the scenery come out byte for byte the same.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<double>(state_) / 4294967296.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace coursegen
