#pragma once
// The game's one random number generator: PCG32 on its default stream
// (increment 1442695040888963407), seeded with InitState. The same seed gives
// the same numbers on every machine and build. It is process-wide and meant
// for the main thread, like the rest of the game's state.

#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence; before any call the generator is as if seeded with 0.
  static void InitState(std::uint32_t seed);
  // An int in [min, max): max itself is never returned, and max <= min gives min. Every value in the
  // range is equally likely.
  static int Range(int min, int max);
  // A float in [min, max], both ends included.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included, in steps of 1 / (2^24 - 1).
  static float value();
};

}  // namespace engine
