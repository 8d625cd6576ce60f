#include "game/time_format.hpp"

#include <cmath>

#include "engine/core/number_text.hpp"
#include "game/checked_convert.hpp"

namespace {

std::string Padded(int value) {
  std::string text = engine::FormatInt(value);
  if (value < 10) text.insert(text.begin(), TimeFormat::kPad);
  return text;
}

int FlooredSeconds(float t) {
  return CheckedConvert::Low32(CheckedConvert::TruncateToInt64(std::floor(static_cast<double>(t))));
}

int TruncatedSeconds(float t) { return CheckedConvert::Low32(CheckedConvert::TruncateToInt64(t)); }

// The fraction of a second in units of 1/perSecond, cut toward zero, with the sign of t. The product
// stays in double: rounding it to a float first would turn 5.37 into 537.
int Fraction(float t, double perSecond) {
  return static_cast<int>(std::fmod(static_cast<double>(t) * perSecond, perSecond));
}

}  // namespace

std::string TimeFormat::SecondsHundredths(float t) {
  const int seconds = FlooredSeconds(t);
  return Padded(seconds) + kSeparator + Padded(Fraction(t, 100.0));
}

std::string TimeFormat::SecondsTenths(float t) {
  const int seconds = FlooredSeconds(t);
  return Padded(seconds) + kSeparator + engine::FormatInt(Fraction(t, 10.0)) + kPad;
}

std::string TimeFormat::MinutesSecondsHundredths(float t) {
  const int total = TruncatedSeconds(t);
  return engine::FormatInt(total / 60) + kSeparator + Padded(total % 60) + kSeparator +
         Padded(Fraction(t, 100.0));
}

std::string TimeFormat::MinutesSeconds(float t) {
  const int total = TruncatedSeconds(t);
  return engine::FormatInt(total / 60) + kSeparator + Padded(total % 60);
}
