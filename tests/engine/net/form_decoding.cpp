/*
 * Splits a form body at '&' and the first '=', then decodes each half, so an escaped separator
 * stays data. Encoding mistakes are reported as test failures without stopping the decoding.
 */
#include "tests/engine/net/form_decoding.hpp"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/text_split.hpp"

namespace net_test {
namespace {

// Lowercase digits give -1 too, so escapes must be in uppercase.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecode(const std::string& text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool unreserved =
        std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      decoded += c;
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, a slash; the loop then skips both digits.
      decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      ADD_FAILURE() << "not escaped in the form body: '" << c << "' in " << text;
    }
  }
  return decoded;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
  std::vector<std::pair<std::string, std::string>> fields;
  // No body means no fields, not one field lacking '='.
  if (body.empty()) return fields;
  for (const std::string& pair : engine::Split(body, '&')) {
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      ADD_FAILURE() << "a field without '=': " << pair;
      continue;
    }
    fields.emplace_back(PercentDecode(pair.substr(0, equals)), PercentDecode(pair.substr(equals + 1)));
  }
  return fields;
}

}  // namespace net_test
