#pragma once
// Cutting a number to a number of decimals.

class MathUtil {
 public:
  // x rounded down (also below zero) to that many decimals. The scaled value
  // is rounded to a float before it is floored, so (5.37, 2) stays 5.37. A
  // negative count gives NaN; from 10 decimals on the scale keeps only its
  // low 32 bits, and from 19 on it is an OverflowError.
  static float FloorToDecimals(float x, int decimals);
};
