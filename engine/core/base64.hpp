#pragma once
// Base64 as in RFC 4648 section 4: the alphabet A-Z a-z 0-9 + /, padded with "=" to a whole number
// of four-character groups. Encoding writes no line breaks.
//
// Decoding reads standard Base64 text: spaces, tabs, carriage returns and line feeds anywhere are
// skipped, so wrapped text and a trailing line break read. What remains must be the canonical text
// that Base64Encode writes, so Base64Encode(Base64Decode(s)) == s for every accepted s without white
// space. Anything else raises FormatError naming what is wrong and where (a position in the text
// without its white space): a length that is not a multiple of 4, a character outside the alphabet
// (other white space included), "=" before the end or more than two of them, and set bits in the
// unused low bits of the last character. The empty text, or white space only, is the empty byte
// sequence.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// The characters of `bytes` taken as raw octets.
std::string Base64Encode(std::string_view bytes);

std::vector<std::uint8_t> Base64Decode(std::string_view text);

}  // namespace engine
