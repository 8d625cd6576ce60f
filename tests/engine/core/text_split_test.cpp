/*
 * Compares Split with tables of exact pieces, for commas and for the byte values 0x00 and 0xFF as
 * separators.
 */
#include "engine/core/text_split.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct SplitCase {
  std::string text;
  std::vector<std::string> pieces;
};

// Two commas give three pieces, so ",a," yields "", "a", "", and an empty text still yields one
// empty piece.
TEST(Split, KeepsEveryEmptyPiece) {
  const std::vector<SplitCase> cases = {
      {"", {""}},
      {",", {"", ""}},
      {",,", {"", "", ""}},
      {"a", {"a"}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {",a", {"", "a"}},
      {"a,", {"a", ""}},
      {",a,", {"", "a", ""}},
      {" a , b ", {" a ", " b "}},
      {"12.5;3,4", {"12.5;3", "4"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(Split(c.text, ','), c.pieces) << "text \"" << c.text << "\"";
}

TEST(Split, TreatsEveryByteAsData) {
  // The explicit length keeps both zero bytes; from the literal alone the string would end after
  // "a".
  const std::string text("a\0b\0", 4);
  EXPECT_EQ(Split(text, '\0'), (std::vector<std::string>{"a", "b", ""}));
  EXPECT_EQ(Split("x\xffy", '\xff'), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace engine
