/*
 * Checks the UTF-8 functions on well-formed and broken text: decoding into characters, appending
 * characters as bytes, and finding where the last character starts. Broken input is never an error
 * here; it shows up as replacement characters.
 */
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> characters;
  // The loop has no step of its own: DecodeUtf8 moves `at` forward, and must do so on bad bytes
  // too or this would not end.
  for (std::size_t at = 0; at < text.size();) characters.push_back(DecodeUtf8(text, at));
  return characters;
}

struct DecodeCase {
  std::string name;
  std::string text;
  std::vector<char32_t> characters;
};

constexpr char32_t kBad = kReplacementCharacter;

// E2 82 could begin a valid character, so when cut short it gives one replacement. In E0 80 AF the
// second byte can never follow E0, so each of the three bytes gives its own.
TEST(Utf8, DecodesEachMaximalBadSubpartAsOneReplacement) {
  const std::vector<DecodeCase> cases = {
      {"every length", "A\xC5\x81\xE2\x82\xAC\xF0\x9F\x98\x80", {'A', 0x141, 0x20AC, 0x1F600}},
      {"the ends of the range", std::string("\0", 1) + "\x7F\xF4\x8F\xBF\xBF", {0, 0x7F, 0x10FFFF}},
      {"a stray continuation byte", "a\x80z", {'a', kBad, 'z'}},
      {"a sequence cut short by the end", "a\xE2\x82", {'a', kBad}},
      {"a sequence cut short by a new one", "\xE2\x82\xC5\x81", {kBad, 0x141}},
      {"a sequence cut short by ASCII", "\xF0\x9Fz", {kBad, 'z'}},
      {"an overlong two-byte form", "\xC0\xAF", {kBad, kBad}},
      {"an overlong three-byte form", "\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"a surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"bytes that never lead", "\xF5\xFF", {kBad, kBad}},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(Decode(c.text), c.characters) << c.name;
}

TEST(Utf8, AppendingWhatWasDecodedGivesWellFormedTextBack) {
  const std::string text = "Łukasz Żółć, Άλφα Ωμέγα, Юлия Щукина, 李小龍 \xF0\x9F\x98\x80";
  std::string again;
  for (char32_t c : Decode(text)) AppendUtf8(again, c);
  EXPECT_EQ(again, text);

  std::string outside;
  // A surrogate and a value past U+10FFFF have no UTF-8 form; each is written as U+FFFD, the bytes
  // EF BF BD.
  AppendUtf8(outside, 0xD800);
  AppendUtf8(outside, 0x110000);
  EXPECT_EQ(outside, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The result is a byte offset: "Żółć" has four letters of two bytes, so the last starts at 6.
// Empty text gives 0, as a single character does.
TEST(Utf8, TheLastCharacterIsTheOneDecodingEndsWith) {
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"", 0},
      {"a", 0},
      {"ab", 1},
      {"Żółć", 6},
      {"a\xF0\x9F\x98\x80", 1},
      // A stray byte is a character of its own, also after a whole sequence.
      {"\xC3\xAB\x80", 2},
      {"a\xE2\x82", 1},
      {"\xE2\x82\xAC\xE2\x82", 3},
  };
  for (const auto& [text, start] : cases) EXPECT_EQ(LastCharacterStart(text), start) << text;
}

}  // namespace
}  // namespace engine
