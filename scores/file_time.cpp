/*
 * Converts the system clock's time since 1970 to 100-nanosecond units and shifts it to the 1601
 * epoch.
 */
#include "scores/file_time.hpp"

#include <chrono>
#include <ratio>

namespace {

using FileTimeUnits = std::chrono::duration<long long, std::ratio<1, 10000000>>;
// From 1601-01-01 to 1970-01-01: 369 years with 89 leap days.
constexpr long long kUnixEpochUnits = 116444736000000000LL;

}  // namespace

double FileTime::Now() {
  const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
  // Adds as integers and rounds only in the final cast, to multiples of 16 units for dates from
  // 1970 to 2057.
  return static_cast<double>(std::chrono::duration_cast<FileTimeUnits>(sinceUnixEpoch).count() +
                             kUnixEpochUnits);
}
