#pragma once
// Testing a text against a list of fragments.

#include <string>
#include <string_view>
#include <vector>

class StringUtil {
 public:
  // True when s contains any of parts as a plain, case-sensitive substring;
  // an empty part is found in any text, an empty list in none.
  static bool ContainsAny(std::string_view s, const std::vector<std::string>& parts);
};
