/*
 * Walks UTF-8 text from the start, one decoded character per step, so the work grows with the
 * text.
 */
#include "menu/text_characters.hpp"

#include "engine/core/utf8.hpp"

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) engine::DecodeUtf8(text, at);
  return count;
}

// In "aéb" index 1 covers bytes 1 and 2. Past the end, start equals the size and the result is
// empty.
std::string_view CharacterAt(std::string_view text, std::size_t index) {
  std::size_t at = 0;
  for (std::size_t i = 0; i < index && at < text.size(); ++i) engine::DecodeUtf8(text, at);
  const std::size_t start = at;
  if (at < text.size()) engine::DecodeUtf8(text, at);
  return text.substr(start, at - start);
}
