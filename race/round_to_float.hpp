#pragma once
// The game's float arithmetic is evaluated in double and rounded to a 32-bit
// float where a value is kept or returned, so that every build gets the same
// bits.

inline float RoundToFloat(double value) { return static_cast<float>(value); }
