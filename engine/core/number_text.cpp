#include "engine/core/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

constexpr int kSignificantDigits = 7;

enum class ParseOutcome { Parsed, BadForm, OutOfRange };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

ParseOutcome ParseIntText(std::string_view text, int& out) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t digitsStart = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  const std::size_t digitCount = CountDigits(text, digitsStart);
  if (digitCount == 0 || digitsStart + digitCount != text.size()) return ParseOutcome::BadForm;

  std::uint64_t magnitude = 0;
  const auto result = std::from_chars(text.data() + digitsStart, text.data() + text.size(), magnitude);
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (result.ec == std::errc::result_out_of_range || magnitude > limit) return ParseOutcome::OutOfRange;
  out = static_cast<int>(negative ? -static_cast<std::int64_t>(magnitude)
                                  : static_cast<std::int64_t>(magnitude));
  return ParseOutcome::Parsed;
}

// Where the sign and digits of a float text are, once it matches the grammar.
struct FloatTextShape {
  bool negative = false;
  std::size_t unsignedStart = 0;
  // Decimal power of the first non-zero digit with the exponent applied: at least 0 means a
  // magnitude of at least 1 (0 when every digit is zero).
  long long leadingPower = 0;
};

// Saturates far beyond any float's range, so absurd exponents cannot overflow the sum.
constexpr long long kExponentCap = 1'000'000'000'000LL;

bool MatchFloatGrammar(std::string_view text, FloatTextShape& shape) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    shape.negative = text[pos] == '-';
    ++pos;
  }
  shape.unsignedStart = pos;

  const std::size_t integerStart = pos;
  const std::size_t integerDigits = CountDigits(text, pos);
  pos += integerDigits;
  std::size_t fractionStart = pos;
  std::size_t fractionDigits = 0;
  if (pos < text.size() && text[pos] == '.') {
    fractionStart = pos + 1;
    fractionDigits = CountDigits(text, fractionStart);
    pos = fractionStart + fractionDigits;
  }
  if (integerDigits + fractionDigits == 0) return false;

  long long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool exponentNegative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      exponentNegative = text[pos] == '-';
      ++pos;
    }
    const std::size_t exponentDigits = CountDigits(text, pos);
    if (exponentDigits == 0) return false;
    for (std::size_t i = pos; i < pos + exponentDigits; ++i) {
      exponent = std::min(exponent * 10 + (text[i] - '0'), kExponentCap);
    }
    if (exponentNegative) exponent = -exponent;
    pos += exponentDigits;
  }
  if (pos != text.size()) return false;

  long long leadingPower = 0;
  const std::string_view integerPart = text.substr(integerStart, integerDigits);
  const std::size_t firstInteger = integerPart.find_first_not_of('0');
  if (firstInteger != std::string_view::npos) {
    leadingPower = static_cast<long long>(integerDigits - firstInteger) - 1;
  } else if (const std::size_t firstFraction =
                 text.substr(fractionStart, fractionDigits).find_first_not_of('0');
             firstFraction != std::string_view::npos) {
    leadingPower = -static_cast<long long>(firstFraction) - 1;
  }
  shape.leadingPower = leadingPower + exponent;
  return true;
}

ParseOutcome ParseFloatText(std::string_view text, float& out) {
  FloatTextShape shape;
  if (!MatchFloatGrammar(text, shape)) return ParseOutcome::BadForm;

  // std::from_chars takes no "+", so the sign is applied afterwards; negation is exact.
  const char* first = text.data() + shape.unsignedStart;
  const char* last = text.data() + text.size();
  float magnitude = 0.0f;
  const auto result = std::from_chars(first, last, magnitude, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Reported both for overflow and for a value that rounds to zero; only overflow fails.
    if (shape.leadingPower >= 0) return ParseOutcome::OutOfRange;
    magnitude = 0.0f;
  } else if (result.ec != std::errc() || result.ptr != last) {
    return ParseOutcome::BadForm;
  }
  out = shape.negative ? -magnitude : magnitude;
  return ParseOutcome::Parsed;
}

// Texts in messages are cut short, so a long line from outside cannot flood the log.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShownChars = 40;
  if (text.size() <= kShownChars) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, kShownChars)) + "...\" (" +
         FormatInt(static_cast<long long>(text.size())) + " chars)";
}

}  // namespace

std::string FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0.0f) return "0";

  // std::to_chars in general form with a precision is "%.7g" of the C locale: it rounds the exact
  // binary value (ties to even), picks the exponent form for a rounded exponent below -4 or from 7
  // on, drops trailing zeros, and writes at least two exponent digits. Only the "E" is ours.
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
  std::string text(buffer, result.ptr);
  if (const std::size_t mark = text.find('e'); mark != std::string::npos) text[mark] = 'E';
  return text;
}

std::string FormatInt(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool TryParseInt(std::string_view text, int& out) { return ParseIntText(text, out) == ParseOutcome::Parsed; }

bool TryParseFloat(std::string_view text, float& out) {
  return ParseFloatText(text, out) == ParseOutcome::Parsed;
}

int ParseInt(std::string_view text) {
  int value = 0;
  switch (ParseIntText(text, value)) {
    case ParseOutcome::Parsed:
      return value;
    case ParseOutcome::BadForm:
      throw FormatError("not an integer (optional sign and digits only): " + Quoted(text));
    case ParseOutcome::OutOfRange:
      break;
  }
  throw OverflowError("integer outside the 32-bit range: " + Quoted(text));
}

float ParseFloat(std::string_view text) {
  float value = 0.0f;
  switch (ParseFloatText(text, value)) {
    case ParseOutcome::Parsed:
      return value;
    case ParseOutcome::BadForm:
      throw FormatError("not a decimal number: " + Quoted(text));
    case ParseOutcome::OutOfRange:
      break;
  }
  throw OverflowError("number beyond the float range: " + Quoted(text));
}

}  // namespace engine
