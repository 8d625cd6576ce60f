#pragma once
// Numbers as text in the game's one fixed culture: decimal point ".", no group
// separators, whatever the process locale says. Nothing here reads the locale.
//
// FormatFloat(value), the general form with at most 7 significant digits:
//   value                               text
//   NaN (either sign)                   "NaN"
//   +infinity, -infinity                "Infinity", "-Infinity"
//   +0, -0                              "0"
//   any other value: its exact value is rounded to 7 significant digits (to nearest, ties to even),
//   giving the digits and the decimal exponent E of the leading digit. The form is chosen on the
//   rounded value, so a float just below a power of ten that rounds up to it is written as that
//   power (0.0001f, whose exact value is 9.9999997E-05, is "0.0001").
//   -4 <= E <= 6 (1E-04 <= |rounded| < 1E+07)
//                                       fixed form: "35.5", "0.3333333", "100", "9999999", "-0.0001"
//   E < -4 or E >= 7                    exponent form: the mantissa as one digit, then "." and the
//                                       remaining digits if any, "E", the exponent's sign and at least
//                                       two exponent digits: "1.5E-05", "1E+07", "1.234568E+08"
//   In both forms trailing zeros of the fraction are dropped, and the point with them when no
//   fraction is left; a negative value starts with "-".
//
// TryParseInt grammar (the whole text, nothing around it):
//   int   := sign? digit+          sign := "+" | "-"      digit := "0".."9"
//   The value must fit a 32-bit int ("-2147483648" does, "2147483648" does not).
//
// TryParseFloat grammar (the whole text, nothing around it):
//   float := sign? mantissa exponent?
//   mantissa := digit+ ("." digit*)? | "." digit+      ("5." and ".5" are accepted, "." is not)
//   exponent := ("e" | "E") sign? digit+
//   No spaces, no "inf" or "nan", no hex. The value is the correctly rounded nearest float; one whose
//   magnitude rounds beyond the largest finite float is out of range, one too small for the smallest
//   subnormal becomes a zero of the text's sign.
//
// The Try forms return false on any failure and leave `out` unchanged; the throwing forms raise
// FormatError for text that does not match the grammar and OverflowError for a value out of range.

#include <string>
#include <string_view>

namespace engine {

std::string FormatFloat(float value);
std::string FormatInt(long long value);

bool TryParseInt(std::string_view text, int& out);
bool TryParseFloat(std::string_view text, float& out);

int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

}  // namespace engine
