#pragma once
// The texts of race times. A part below 10 (negative ones included) gets
// kPad in front, so "05.36" and "12.06" line up; parts are joined by
// kSeparator. Hundredths and tenths are cut, not rounded, from the float
// time: 5.37 (just below 5.37 as a float) is "05.36".
//
// A time that is not finite is an OverflowError; from 2^31 s on the seconds
// wrap in 32 bits.

#include <string>

class TimeFormat {
 public:
  static constexpr char kSeparator = '.';
  static constexpr char kPad = '0';

  // Whole seconds (rounded down, not reduced below 60), hundredths: "83.50".
  static std::string SecondsHundredths(float t);
  // Whole seconds, tenths, then kPad once more: "07.20".
  static std::string SecondsTenths(float t);
  // Minutes, seconds, hundredths from the time truncated toward zero: "1.23.50".
  static std::string MinutesSecondsHundredths(float t);
  // Minutes, seconds: "1.23".
  static std::string MinutesSeconds(float t);
};
