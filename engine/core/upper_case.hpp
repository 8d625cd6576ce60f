#pragma once
// Upper case by Unicode's simple case mapping, as the platform's own upper-casing does it: each
// character to exactly one character (so ß stays ß and a text keeps its length in characters), and
// every character without an upper-case form (digits, punctuation, letters that are already capitals,
// scripts without case) unchanged. The mapping is generated from the Unicode data
// (scripts/make-upper-case-table).

#include <string>
#include <string_view>

namespace engine {

char32_t ToUpperCase(char32_t character);

// UTF-8 in and out; bytes that do not decode are kept as they are.
std::string ToUpperCase(std::string_view text);

}  // namespace engine
