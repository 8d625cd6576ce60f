#pragma once
// Texts measured and indexed by characters (UTF-8 sequences, decoded as the
// engine decodes them), not by bytes, so a name's length is what the player
// sees.

#include <cstddef>
#include <string_view>

std::size_t CharacterCount(std::string_view text);

// The bytes of the character at that index; empty beyond the end.
std::string_view CharacterAt(std::string_view text, std::size_t index);
