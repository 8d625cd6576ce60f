/*
 * Decodes the text one character at a time, looks each up by binary search in the sorted mapping
 * table, and builds a new string from the results.
 */
#include "engine/core/upper_case.hpp"

#include <algorithm>

#include "engine/core/upper_case_table.hpp"
#include "engine/core/utf8.hpp"

namespace engine {

char32_t ToUpperCase(char32_t character) {
  const auto mappings = detail::UpperCaseMappings();
  const auto found = std::lower_bound(
      mappings.begin(), mappings.end(), character,
      [](const detail::CaseMapping& mapping, char32_t wanted) { return mapping.from < wanted; });
  // The search stops at the first entry not below the character, so '5' lands on a later letter's
  // entry; without the equality test it would take that letter's capital.
  return found != mappings.end() && found->from == character ? found->to : character;
}

std::string ToUpperCase(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    const char32_t character = DecodeUtf8(text, at);
    const char32_t mapped = ToUpperCase(character);
    // Copying what did not change keeps undecodable bytes, so a text is never rewritten for nothing.
    if (mapped == character) {
      upper.append(text.substr(start, at - start));
    } else {
      AppendUtf8(upper, mapped);
    }
  }
  return upper;
}

}  // namespace engine
