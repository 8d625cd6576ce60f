/*
 * Checks that number formatting and parsing keep the decimal point while the process locale uses a
 * comma. A scoped object switches the global locale and puts the old one back, and the test is
 * skipped if the machine has no suitable locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/number_text.hpp"

namespace engine {
namespace {

// Makes a decimal-comma locale the process locale (C and C++) while it lives, if one is installed.
class DecimalCommaLocale {
 public:
  // The old locale is saved before anything changes. An unknown name makes std::locale throw
  // before global is called, so the loop can go on to the next one; if all fail, name_ stays
  // empty.
  DecimalCommaLocale() : previous_(std::locale()) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      try {
        std::locale::global(std::locale(name));
        name_ = name;
        return;
      } catch (const std::runtime_error&) {
      }
    }
  }
  ~DecimalCommaLocale() { std::locale::global(previous_); }
  // A copy would restore the locale a second time, possibly after someone else had changed it.
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  const std::optional<std::string>& name() const { return name_; }

 private:
  std::locale previous_;
  std::optional<std::string> name_;
};

TEST(NumberText, IgnoresADecimalCommaProcessLocale) {
  const DecimalCommaLocale locale;
  if (!locale.name()) GTEST_SKIP() << "no decimal-comma locale installed";
  // Confirms that the C locale really uses a comma; otherwise the checks below would pass without
  // proving anything.
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << *locale.name();

  EXPECT_EQ(FormatFloat(35.5f), "35.5");
  EXPECT_EQ(FormatFloat(1.5e-5f), "1.5E-05");
  EXPECT_EQ(FormatFloat(123456789.0f), "1.234568E+08");
  EXPECT_EQ(FormatInt(1234567), "1234567");
  EXPECT_EQ(ParseFloat("1.5"), 1.5f);
  EXPECT_EQ(ParseFloat("2.5e-1"), 0.25f);
  EXPECT_EQ(ParseInt("1234567"), 1234567);
  float value = 0.0f;
  // Neither the comma as decimal sign nor, below, the point as a thousands separator may be
  // accepted, though both are usual in German.
  EXPECT_FALSE(TryParseFloat("1,5", value));
  int whole = 0;
  EXPECT_FALSE(TryParseInt("1.234", whole));
}

}  // namespace
}  // namespace engine
