/*
 * Pins down the text form of numbers in both directions. Tables of cases fix what formatting
 * writes and what parsing accepts, and each parse case goes through both the Try function and the
 * throwing one, which must agree. Floats are compared by their bits where the sign of zero
 * matters, and a final sweep sends formatted values back through the parser.
 */
#include "engine/core/number_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

struct FormatCase {
  float value;
  std::string text;
};

TEST(FormatFloat, WritesTheGeneralFormWithSevenDigits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  // Plain digits are used from 0.0001 up to below 1E+07, and an exponent of at least two digits
  // outside that range. 16777216 has eight digits, so it is rounded to seven and becomes
  // 1.677722E+07. Negative zero and negative NaN lose their sign, while negative infinity keeps
  // it.
  const std::vector<FormatCase> cases = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {35.5f, "35.5"},
      {1 / 3.f, "0.3333333"},
      {1e7f, "1E+07"},
      {1.5e-5f, "1.5E-05"},
      {-0.0001f, "-0.0001"},
      {123456789.0f, "1.234568E+08"},
      {5.37f, "5.37"},
      {0.1f, "0.1"},
      {100.0f, "100"},
      {9999999.0f, "9999999"},
      {16777216.0f, "1.677722E+07"},
      {1.0f, "1"},
      {-35.5f, "-35.5"},
      {1000000.0f, "1000000"},
      {123456.7f, "123456.7"},
      {0.00012345678f, "0.0001234568"},
      {-1e7f, "-1E+07"},
      {-1.5e-5f, "-1.5E-05"},
      {1e-10f, "1E-10"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {nan, "NaN"},
      {-nan, "NaN"},
      {infinity, "Infinity"},
      {-infinity, "-Infinity"},
  };
  for (const FormatCase& c : cases) {
    // The bits are printed because neighbouring floats can look the same as decimal text.
    EXPECT_EQ(FormatFloat(c.value), c.text) << "bits " << std::bit_cast<std::uint32_t>(c.value);
  }
}

TEST(FormatFloat, ChoosesTheFormOnTheRoundedValue) {
  // A form chosen from the unrounded value would put 0.0001f in exponent form, because the float
  // itself is a little too small.
  const std::vector<FormatCase> cases = {
      // Around 1e7: the largest whole float below it, then 1e7 itself. The literal 9999999.5 is no
      // float: it is 1e7 already.
      {std::nextafter(1e7f, 0.0f), "9999999"},
      {9999999.5f, "1E+07"},
      {std::nextafter(1e7f, 2e7f), "1E+07"},
      // 0.0001f lies just below 1E-04 and rounds up to it; the float before it stays below.
      {0.0001f, "0.0001"},
      {std::nextafter(0.0001f, 0.0f), "9.999999E-05"},
      {1e-5f, "1E-05"},
      // The largest float below 1 is 0.99999994: no float is close enough to 1 to carry into it.
      {0.99999995f, "0.9999999"},
      // Carries through the digits: the exact values are 1.29999995... and 2.99999976...
      {1.3f, "1.3"},
      {2.9999998f, "3"},
      // Exact ties at the eighth digit round to even.
      {12345665.0f, "1.234566E+07"},
      {12345675.0f, "1.234568E+07"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatFloat(c.value), c.text) << "bits " << std::bit_cast<std::uint32_t>(c.value);
  }
}

TEST(FormatInt, WritesPlainDecimalDigits) {
  EXPECT_EQ(FormatInt(0), "0");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(FormatInt(1234567890123LL), "1234567890123");
  // The magnitude of the smallest value does not fit in a long long, so it cannot be formatted by
  // negating it first.
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(FormatInt(std::numeric_limits<long long>::max()), "9223372036854775807");
}

// BadForm means the text is not a number at all, and OutOfRange that it is well formed but its
// value does not fit the type.
enum class Outcome { Parsed, BadForm, OutOfRange };

template <typename T>
struct ParseCase {
  std::string text;
  Outcome outcome;
  // Left at its default in the failing cases, where it is not compared.
  T value{};
};

// Turns the throwing parser's result into an Outcome, so one table serves both kinds of parser.
// value is assigned only after parse returns, so a throw leaves it as it was, and an exception of
// another type passes through and fails the test.
template <typename T>
Outcome OutcomeOfThrowingParse(T (*parse)(std::string_view), std::string_view text, T& value) {
  try {
    value = parse(text);
    return Outcome::Parsed;
  } catch (const FormatError&) {
    return Outcome::BadForm;
  } catch (const OverflowError&) {
    return Outcome::OutOfRange;
  }
}

TEST(ParseInt, AcceptsASignAndDigitsInTheIntRange) {
  using C = ParseCase<int>;
  // Leading zeros do not count towards the range, so a long text can still be 12.
  // 18446744073709551616 is 2 to the power 64, which would wrap round to 0 in an unchecked 64-bit
  // sum. The digit check is for ASCII only, and a zero byte after the digit is an error, not an
  // end of text.
  const std::vector<C> cases = {
      {"0", Outcome::Parsed, 0},
      {"42", Outcome::Parsed, 42},
      {"+42", Outcome::Parsed, 42},
      {"-42", Outcome::Parsed, -42},
      {"-0", Outcome::Parsed, 0},
      {"007", Outcome::Parsed, 7},
      {"2147483647", Outcome::Parsed, 2147483647},
      {"-2147483648", Outcome::Parsed, std::numeric_limits<int>::min()},
      {"0000000000000000000000000000012", Outcome::Parsed, 12},
      {"2147483648", Outcome::OutOfRange},
      {"-2147483649", Outcome::OutOfRange},
      {"18446744073709551616", Outcome::OutOfRange},
      {"-99999999999999999999999999999", Outcome::OutOfRange},
      {"", Outcome::BadForm},
      {"+", Outcome::BadForm},
      {"-", Outcome::BadForm},
      {" 1", Outcome::BadForm},
      {"1 ", Outcome::BadForm},
      {"1,5", Outcome::BadForm},
      {"1.5", Outcome::BadForm},
      {"1.", Outcome::BadForm},
      {"1e3", Outcome::BadForm},
      {"0x10", Outcome::BadForm},
      {"--1", Outcome::BadForm},
      {"+-1", Outcome::BadForm},
      {"12a", Outcome::BadForm},
      {"1_000", Outcome::BadForm},
      {std::string("1\0", 2), Outcome::BadForm},
      {"\xd9\xa1", Outcome::BadForm},  // ARABIC-INDIC DIGIT ONE
  };
  for (const C& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    // No case expects -7, so finding it afterwards shows that a failed parse left the output
    // alone.
    int tried = -7;
    EXPECT_EQ(TryParseInt(c.text, tried), c.outcome == Outcome::Parsed);
    EXPECT_EQ(tried, c.outcome == Outcome::Parsed ? c.value : -7);
    int thrown = 0;
    EXPECT_EQ(OutcomeOfThrowingParse(&ParseInt, c.text, thrown), c.outcome);
    if (c.outcome == Outcome::Parsed) {
      EXPECT_EQ(thrown, c.value);
    }
  }
}

TEST(ParseFloat, FollowsTheGrammarAndRoundsCorrectly) {
  using C = ParseCase<float>;
  const float denormMin = std::numeric_limits<float>::denorm_min();
  // 16777217 lies halfway between two floats and goes to the even one, 16777216. 3.4028235e38
  // still rounds down to the largest float, while 3.40282357e38 is past the halfway point to the
  // next power of two and is out of range. Values too small for a float are not errors: 1e-45
  // rounds up to the smallest subnormal, and -7e-46 falls just short of half of it and gives -0. A
  // huge exponent on a zero is still zero.
  const std::vector<C> cases = {
      {"0", Outcome::Parsed, 0.0f},
      {"1.5", Outcome::Parsed, 1.5f},
      {"-1.5", Outcome::Parsed, -1.5f},
      {"+2", Outcome::Parsed, 2.0f},
      {"5.", Outcome::Parsed, 5.0f},
      {".5", Outcome::Parsed, 0.5f},
      {"-.5", Outcome::Parsed, -0.5f},
      {"1e3", Outcome::Parsed, 1000.0f},
      {"1E+3", Outcome::Parsed, 1000.0f},
      {"25e-1", Outcome::Parsed, 2.5f},
      {"0.1", Outcome::Parsed, 0.1f},
      {"0.1000000000000000000000000000000000000001", Outcome::Parsed, 0.1f},
      {"16777217", Outcome::Parsed, 16777216.0f},
      {"3.4028235e38", Outcome::Parsed, std::numeric_limits<float>::max()},
      {"1e-45", Outcome::Parsed, denormMin},
      {"1.1754942e-38", Outcome::Parsed, std::bit_cast<float>(0x007FFFFFu)},
      {"0e99999999999999999999", Outcome::Parsed, 0.0f},
      {"1e-50", Outcome::Parsed, 0.0f},
      {"-7e-46", Outcome::Parsed, -0.0f},
      {"0.000001e-99999999999999999999", Outcome::Parsed, 0.0f},
      {"1e39", Outcome::OutOfRange},
      {"-1e39", Outcome::OutOfRange},
      {"3.40282357e38", Outcome::OutOfRange},
      {"1000000000000000000000000000000000000000", Outcome::OutOfRange},
      {"0.001e99999999999999999999", Outcome::OutOfRange},
      {"", Outcome::BadForm},
      {"+", Outcome::BadForm},
      {"-", Outcome::BadForm},
      {".", Outcome::BadForm},
      {"-.", Outcome::BadForm},
      {"e5", Outcome::BadForm},
      {".e5", Outcome::BadForm},
      {"1e", Outcome::BadForm},
      {"1e+", Outcome::BadForm},
      {"1e5.5", Outcome::BadForm},
      {" 1", Outcome::BadForm},
      {"1 ", Outcome::BadForm},
      {"1,5", Outcome::BadForm},
      {"1.5.2", Outcome::BadForm},
      {"--1", Outcome::BadForm},
      {"0x10", Outcome::BadForm},
      {"inf", Outcome::BadForm},
      {"Infinity", Outcome::BadForm},
      {"-Infinity", Outcome::BadForm},
      {"nan", Outcome::BadForm},
      {"NaN", Outcome::BadForm},
      {"1f", Outcome::BadForm},
      {"1d", Outcome::BadForm},
  };
  for (const C& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    float tried = -7.0f;
    EXPECT_EQ(TryParseFloat(c.text, tried), c.outcome == Outcome::Parsed);
    const float expected = c.outcome == Outcome::Parsed ? c.value : -7.0f;
    // Comparing bits tells -0 from 0, which == would not, so the sign kept in the -7e-46 case is
    // really checked.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(tried), std::bit_cast<std::uint32_t>(expected)) << tried;
    float thrown = 0.0f;
    EXPECT_EQ(OutcomeOfThrowingParse(&ParseFloat, c.text, thrown), c.outcome);
    if (c.outcome == Outcome::Parsed) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(thrown), std::bit_cast<std::uint32_t>(c.value));
    }
  }
}

TEST(ParseFloat, ErrorsQuoteTheTextCutShort) {
  try {
    ParseFloat("1,5");
    FAIL() << "no error";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("\"1,5\""), std::string::npos) << e.what();
  }
  try {
    // A thousand nines are well formed, so this is an overflow and not a format error. The message
    // must state the length and stay under 200 characters, so it cannot quote the whole text.
    ParseInt(std::string(1000, '9'));
    FAIL() << "no error";
  } catch (const OverflowError& e) {
    EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
    EXPECT_NE(std::string(e.what()).find("1000 chars"), std::string::npos) << e.what();
  }
}

TEST(FormatFloat, TextParsesBackWithinHalfAUnitOfTheSeventhDigit) {
  // A spread of bit patterns over every exponent, subnormals included.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x000F4243u) {
    for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
      const std::string text = FormatFloat(value);
      float back = 0.0f;
      ASSERT_TRUE(TryParseFloat(text, back)) << text;
      // Seven digits are off by at most 5e-7 of the value, worst when the leading digit is 1. The
      // limit of 1e-6 leaves room for rounding back to float. The difference is taken in double so
      // that it adds no float rounding of its own.
      EXPECT_LE(std::fabs(static_cast<double>(back) - value), 1e-6 * std::fabs(static_cast<double>(value)))
          << text;
    }
  }
}

}  // namespace
}  // namespace engine
