#pragma once
// Float arithmetic is evaluated in double and rounded to a 32-bit float where
// a value is kept or returned, so that every build gets the same bits.

namespace engine {

inline float RoundToFloat(double value) { return static_cast<float>(value); }

}  // namespace engine
