#pragma once
// Splitting and trimming text. Splitting is on one separator character. Every separator ends a piece, so
// empty pieces stay where they are: "a,,b" gives "a", "", "b"; ",a," gives "", "a", ""; the empty text gives
// one empty piece. Joining the pieces with the separator gives the text back.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::vector<std::string> Split(std::string_view text, char separator);

// The text without the spaces, tabs and carriage returns at either end.
std::string_view Trim(std::string_view text);

}  // namespace engine
