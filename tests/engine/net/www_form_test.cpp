// The form body: fields in order, every byte but the unreserved ones escaped.

#include <gtest/gtest.h>

#include "engine/net/www_form.hpp"

namespace {

using engine::EscapeFormText;
using engine::WWWForm;

TEST(FormEncoding, EscapesEveryByteButTheUnreservedOnes) {
  // Text beyond ASCII is escaped byte by byte in UTF-8, so "ë", the bytes C3 AB, becomes %C3%AB.
  // The row with the zero byte gives its length, 4, because a string built from the bare literal
  // would end at that byte.
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b", "a%20b"},
      {"+/=", "%2B%2F%3D"},
      {"&%#?", "%26%25%23%3F"},
      {"ë", "%C3%AB"},
      {"東", "%E6%9D%B1"},
      {std::string("\0\n\x7F\xFF", 4), "%00%0A%7F%FF"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeFormText(text), escaped) << text;
}

TEST(FormEncoding, KeepsFieldsInTheOrderAdded) {
  WWWForm form;
  EXPECT_EQ(form.data(), "");
  form.AddField("z", "1");
  form.AddField("a", "x=y&z");
  form.AddField("z", "");
  // The = and & inside a value are escaped, so they cannot pass for separators. The repeated name
  // stays two fields, and an empty value still writes its "z=".
  EXPECT_EQ(form.data(), "z=1&a=x%3Dy%26z&z=");
  ASSERT_EQ(form.fields().size(), 3u);
  EXPECT_EQ(form.fields()[1].name, "a");
  EXPECT_EQ(form.headers().at("Content-Type"), "application/x-www-form-urlencoded");
}

}  // namespace
