/*
 * Cuts text at a separator and strips blanks from its ends; Split returns copies, while Trim
 * returns a view that lives only as long as its input.
 */
#include "engine/core/text_split.hpp"

namespace engine {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  // After a trailing separator start equals the size, which substr accepts, giving the final empty
  // piece.
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace engine
