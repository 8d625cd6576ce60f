/*
 * Checks Base64 in both directions: fixed pairs, round trips over short lengths and one long
 * buffer, the last groups that may or may not be accepted, white space, and malformed texts with
 * the message each must give. Decoding yields a byte vector, so expected texts are turned into one
 * before they are compared. Refusals are expected as FormatError.
 */
#include "engine/core/base64.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.hpp"

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Base64, EncodesTheStandardVectors) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {Bytes(""), ""},
      {Bytes("f"), "Zg=="},
      {Bytes("fo"), "Zm8="},
      {Bytes("foo"), "Zm9v"},
      {Bytes("foob"), "Zm9vYg=="},
      {Bytes("fooba"), "Zm9vYmE="},
      {Bytes("foobar"), "Zm9vYmFy"},
      {{0x00, 0x00, 0x00}, "AAAA"},
      {{0xFB, 0xFF, 0xBF}, "+/+/"},
      {{0xFF}, "/w=="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Base64Encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
  }
  EXPECT_EQ(Base64Encode(std::string_view("foobar")), "Zm9vYmFy");
  // The explicit length keeps the zero byte, at which a plain C string would end.
  EXPECT_EQ(Base64Encode(std::string_view("\0\xff", 2)), "AP8=");
}

TEST(Base64, RoundTripsEveryShortLength) {
  for (std::size_t length = 0; length <= 10; ++length) {
    for (const std::uint8_t seed : {0x00, 0x5A, 0xFF}) {
      std::vector<std::uint8_t> bytes;
      // The factor makes neighbouring bytes differ, and the cast keeps the low 8 bits: seed 0x00
      // gives 0x00, 0x9D, 0x3A and so on.
      for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(seed ^ (i * 0x9D)));
      const std::string text = Base64Encode(bytes);
      // Integer division rounds up to whole groups of three bytes: length 4 gives 6 / 3 * 4 = 8
      // characters, and length 0 gives none.
      EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
      EXPECT_EQ(Base64Decode(text), bytes) << text;
    }
  }
}

TEST(Base64, RoundTripsEveryByteValueInALongLine) {
  std::vector<std::uint8_t> bytes(7500);
  // Since 7 is odd, each full block of 256 bytes holds every value once; i / 256 shifts the
  // pattern by one from block to block.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  const std::string text = Base64Encode(bytes);
  // 7500 is a multiple of 3, so the text is 7500 / 3 * 4 characters with no padding.
  EXPECT_EQ(text.size(), 10000u);
  EXPECT_EQ(Base64Decode(text), bytes);
}

TEST(Base64, AcceptsOnlyCanonicalLastGroups) {
  // With "==" the second character keeps 2 bits and must end in four zero bits; with "=" the third
  // keeps 4 and must end in two. Every accepted text is what encoding writes.
  for (const char first : {'A', 'Q', '/'}) {
    // An index into the alphabet is the 6-bit value of that character, so the masks below test the
    // very bits that decoding would drop.
    for (std::size_t second = 0; second < kAlphabet.size(); ++second) {
      const std::string twoChars = {first, kAlphabet[second], '=', '='};
      // Holds for indexes 0, 16, 32 and 48 alone, which are A, Q, g and w.
      const bool canonicalTwo = (second & 0xF) == 0;
      if (canonicalTwo) {
        EXPECT_EQ(Base64Encode(Base64Decode(twoChars)), twoChars);
      } else {
        EXPECT_THROW(Base64Decode(twoChars), FormatError) << twoChars;
      }
      // Runs for each second character, even one refused above: with three characters all six of
      // its bits are used, so only the third can be non-canonical.
      for (std::size_t third = 0; third < kAlphabet.size(); ++third) {
        const std::string threeChars = {first, kAlphabet[second], kAlphabet[third], '='};
        if ((third & 0x3) == 0) {
          EXPECT_EQ(Base64Encode(Base64Decode(threeChars)), threeChars);
        } else {
          EXPECT_THROW(Base64Decode(threeChars), FormatError) << threeChars;
        }
      }
    }
  }
}

// White space is left out before groups are formed, so "Zm9\nvYg==" reads as Zm9v and Yg==, and a
// text of nothing else decodes to no bytes.
TEST(Base64, SkipsWhiteSpaceAnywhere) {
  struct Case {
    const char* what;
    std::string text;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"a trailing line break", "Zm9vYmE=\n", "fooba"},
      {"a trailing carriage return and line feed", "Zm9vYg==\r\n", "foob"},
      {"wrapped lines", "Zm9v\nYmFy\nZm9v\n", "foobarfoo"},
      {"a break inside a group", "Zm9\nvYg==", "foob"},
      {"between the padding", "Zg=\n=", "f"},
      {"spaces and tabs around", " \tZm9v\t ", "foo"},
      {"white space only", " \r\n\t", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Base64Decode(c.text), Bytes(c.bytes));
  }
}

// Positions and lengths start from the text without its white space: in "Zm\n9." the dot is the
// fifth byte but is expected at position 3. Vertical tab, form feed and the UTF-8 no-break space
// do not count as white space and are refused.
TEST(Base64, RejectsInvalidTextSayingWhatAndWhere) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"A", "length 1 is not a multiple of 4"},
      {"Zm9", "length 3 is not a multiple of 4"},
      {"Zm9vY", "length 5 is not a multiple of 4"},
      {"Zm9vYg=", "length 7 is not a multiple of 4"},
      {"Zm 9", "length 3 is not a multiple of 4"},
      {"Zm9vYmF\n", "length 7 is not a multiple of 4"},
      {"Zm9v\vYg=", "byte 0x0B at position 4 is not in the alphabet"},
      {"Zm9v\fYg=", "byte 0x0C at position 4"},
      {"Zm9v\xc2\xa0Y=", "byte 0xC2 at position 4"},
      {"Zm\n9.", "byte 0x2E '.' at position 3"},
      {"ab-_", "byte 0x2D '-' at position 2 is not in the alphabet"},
      {"Zm9.", "byte 0x2E '.' at position 3"},
      {std::string("AA\0A", 4), "byte 0x00 at position 2"},
      {"\xc3\x84QQ", "byte 0xC3 at position 0"},
      {"A===", "3 padding '=' at the end"},
      {"====", "4 padding '=' at the end"},
      {"Zm9v====", "4 padding '=' at the end"},
      {"A=AA", "padding '=' at position 1 before the end"},
      {"Zm=v", "padding '=' at position 2 before the end"},
      {"Zg==Zm9v", "padding '=' at position 2 before the end"},
      {"Zh==", "unused bits set in byte 0x68 'h' at position 1"},
      {"Zm9=", "unused bits set in byte 0x39 '9' at position 2"},
      {"Zm9vYmF=", "unused bits set in byte 0x46 'F' at position 6"},
  };
  for (const Case& c : cases) {
    try {
      Base64Decode(c.text);
      // Reached only when nothing was thrown; without it an accepted text would pass unnoticed.
      ADD_FAILURE() << "accepted \"" << c.text << "\"";
    } catch (const FormatError& e) {
      // Looks for a part of the message, so wording around it may change freely.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << "text \"" << c.text << "\": " << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
