#include "game/checked_convert.hpp"

#include <string>

#include "engine/core/errors.hpp"

namespace {

[[noreturn]] void ThrowOutOfRange(const char* target) {
  throw engine::OverflowError(std::string("a value that is not a number or out of range does not fit in ") +
                              target);
}

}  // namespace

int CheckedConvert::TruncateToInt(double value) {
  // Both bounds are exact doubles; every value strictly between them truncates into the range.
  if (!(value > -2147483649.0 && value < 2147483648.0)) ThrowOutOfRange("a 32-bit integer");
  return static_cast<int>(value);
}

std::int64_t CheckedConvert::TruncateToInt64(double value) {
  // -2^63 is exact and in range; 2^63 is the first double above the range.
  if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) {
    ThrowOutOfRange("a 64-bit integer");
  }
  return static_cast<std::int64_t>(value);
}

int CheckedConvert::Low32(std::int64_t value) {
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu));
}
