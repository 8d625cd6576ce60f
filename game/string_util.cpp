/*
 * Searches s for one fragment after another and stops at the first one found.
 */
#include "game/string_util.hpp"

#include <algorithm>

bool StringUtil::ContainsAny(std::string_view s, const std::vector<std::string>& parts) {
  return std::any_of(parts.begin(), parts.end(),
                     [s](const std::string& part) { return s.find(part) != std::string_view::npos; });
}
