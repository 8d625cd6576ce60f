#pragma once
// Float-to-integer conversions that never hit undefined behaviour: NaN, the
// infinities and values outside the target range are an OverflowError.

#include <cstdint>

class CheckedConvert {
 public:
  // Truncated toward zero into the 32-bit range.
  static int TruncateToInt(double value);
  // Truncated toward zero into the 64-bit range.
  static std::int64_t TruncateToInt64(double value);
  // The low 32 bits of a 64-bit value as a signed int (two's complement).
  static int Low32(std::int64_t value);
};
