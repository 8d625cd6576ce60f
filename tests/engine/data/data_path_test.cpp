/*
 * Checks the path helpers against fixed examples. DataPathProblem returns nothing for an
 * acceptable path and otherwise a phrase that can follow "the path", HasHiddenComponent looks for
 * leading dots, and QuotePath prepares a path for a message.
 */
#include "engine/data/data_path.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::detail::DataPathProblem;

TEST(DataPath, AcceptsRelativeUtf8PathsWithSlashes) {
  // Dots matter only when they make up a whole component, so "..a", "a.." and "c..d" pass.
  for (const std::string path : {"a", "scenes/level 1.json", "a.b/c..d/.e", "x/y/z/w", "caf\xC3\xA9",
                                 "\xE2\x82\xAC/\xF0\x9F\x8F\x81", "..a", "a..", "-"}) {
    EXPECT_EQ(DataPathProblem(path), std::nullopt) << path;
  }
}

TEST(DataPath, NamesWhatIsWrong) {
  // Some inputs could break two rules, and the expected phrase fixes which one is reported: "/" is
  // absolute rather than having an empty component, and "..\x" has a backslash, not a ".."
  // component.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "is empty"},
      {"/etc/passwd", "is absolute"},
      {"/", "is absolute"},
      {"a\\b", "has a backslash"},
      {"..\\x", "has a backslash"},
      {"a/", "has an empty component"},
      {"a//b", "has an empty component"},
      {".", "has a \".\" component"},
      {"a/./b", "has a \".\" component"},
      {"..", "has a \"..\" component"},
      {"../x", "has a \"..\" component"},
      {"a/../../x", "has a \"..\" component"},
      {"a/..", "has a \"..\" component"},
      {std::string("a\0b", 3), "has a control character"},
      {"a\nb", "has a control character"},
      {"\xC3", "is not valid UTF-8"},              // cut short
      {"\x80", "is not valid UTF-8"},              // a lone continuation byte
      {"\xC0\xAF", "is not valid UTF-8"},          // an over-long '/'
      {"\xE0\x80\xAF", "is not valid UTF-8"},      // an over-long '/' in three bytes
      {"\xED\xA0\x80", "is not valid UTF-8"},      // a surrogate
      {"\xF4\x90\x80\x80", "is not valid UTF-8"},  // above U+10FFFF
  };
  for (const auto& [path, problem] : cases) EXPECT_EQ(DataPathProblem(path), problem) << path;
}

TEST(DataPath, HiddenComponentsStartWithADot) {
  EXPECT_TRUE(engine::detail::HasHiddenComponent(".git/config"));
  EXPECT_TRUE(engine::detail::HasHiddenComponent("a/.cache/b"));
  EXPECT_TRUE(engine::detail::HasHiddenComponent("a/.b"));
  EXPECT_FALSE(engine::detail::HasHiddenComponent("a.b/c.d"));
}

TEST(DataPath, QuotingKeepsAMessageOnOneReadableLine) {
  EXPECT_EQ(engine::detail::QuotePath("a \"b\"\\c"), "\"a \\\"b\\\"\\\\c\"");
  // A control character becomes \x and two hex digits, so the newline shows as \x0A and cannot
  // split the message.
  EXPECT_EQ(engine::detail::QuotePath("line\nbreak"), "\"line\\x0Abreak\"");
  EXPECT_EQ(engine::detail::QuotePath("caf\xC3\xA9"), "\"caf\xC3\xA9\"");
  // The lone lead byte is escaped, while the complete sequence C3 A9 above stays as it is.
  EXPECT_EQ(engine::detail::QuotePath("bad\xC3"), "\"bad\\xC3\"");
}

}  // namespace
