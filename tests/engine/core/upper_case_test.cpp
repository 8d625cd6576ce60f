/*
 * Checks upper-casing of UTF-8 text, first over whole strings in several scripts, then over bytes
 * that are not UTF-8, and last against the mapping table itself, whose order and end entries are
 * tested.
 */
#include "engine/core/upper_case.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/upper_case_table.hpp"

namespace engine {
namespace {

TEST(UpperCase, MapsEveryScriptWithCaseOneCharacterToOne) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Łukasz Żółć", "ŁUKASZ ŻÓŁĆ"},
      {"Άλφα Ωμέγα", "ΆΛΦΑ ΩΜΈΓΑ"},
      {"Юлия Щукина", "ЮЛИЯ ЩУКИНА"},
      {"Ærøskøbing ÿ", "ÆRØSKØBING Ÿ"},
      // Simple mapping only: no letter becomes two.
      {"Straße ﬁx ŉ", "STRAßE ﬁX ŉ"},
      // The lower-case Greek final sigma and the letters with ypogegrammeni have one capital each.
      {"ς ᾳ ᾀ", "Σ ᾼ ᾈ"},
      {"ǆ ǅ", "Ǆ Ǆ"},
      {"李小龍 123 !?,. \xF0\x9F\x98\x80", "李小龍 123 !?,. \xF0\x9F\x98\x80"},
      {"", ""},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(ToUpperCase(text), upper) << text;
}

// 0xFF never starts a sequence and the final 0xC3 lacks its second byte; both are kept while the
// letters around them change.
TEST(UpperCase, KeepsBytesThatDoNotDecode) { EXPECT_EQ(ToUpperCase("a\xFFz\xC3"), "A\xFFZ\xC3"); }

TEST(UpperCase, TheTableIsAscendingSoItCanBeSearched) {
  const auto mappings = detail::UpperCaseMappings();
  ASSERT_FALSE(mappings.empty());
  for (std::size_t i = 1; i < mappings.size(); ++i) {
    // Strictly less also rules out two entries for one character.
    ASSERT_LT(mappings[i - 1].from, mappings[i].from) << "entry " << i;
  }
  // The end entries are the ones a search with a wrong bound would miss.
  EXPECT_EQ(ToUpperCase(mappings.front().from), mappings.front().to);
  EXPECT_EQ(ToUpperCase(mappings.back().from), mappings.back().to);
}

}  // namespace
}  // namespace engine
