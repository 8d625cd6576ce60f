// Feeds one input to every text parser of the engine core and checks the properties that hold for
// any input: Base64 that decodes re-encodes to itself less its white space, parsed numbers survive
// formatting, and split pieces join back to the text. A violated property aborts, so libFuzzer reports it.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"
#include "tests/fuzz/fuzz_property.hpp"

namespace {

using fuzz_support::Require;

void CheckBase64(std::string_view text) {
  try {
    const std::vector<std::uint8_t> bytes = engine::Base64Decode(text);
    std::string compact(text);
    std::erase_if(compact, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    Require(engine::Base64Encode(bytes) == compact, "Base64Encode(Base64Decode(s)) == s without white space");
  } catch (const engine::FormatError&) {
  }
  const std::string encoded = engine::Base64Encode(text);
  const std::vector<std::uint8_t> decoded = engine::Base64Decode(encoded);
  Require(std::string_view(reinterpret_cast<const char*>(decoded.data()), decoded.size()) == text,
          "Base64Decode(Base64Encode(b)) == b");
}

void CheckInt(std::string_view text) {
  int value = 0;
  if (!engine::TryParseInt(text, value)) return;
  int back = 0;
  Require(engine::TryParseInt(engine::FormatInt(value), back) && back == value,
          "ParseInt(FormatInt(x)) == x");
}

void CheckFloat(std::string_view text) {
  float value = 0.0f;
  if (!engine::TryParseFloat(text, value)) return;
  Require(std::isfinite(value), "a parsed float is finite");
  // Seven digits do not always name the float exactly, but stay within half a unit of the seventh.
  float back = 0.0f;
  Require(engine::TryParseFloat(engine::FormatFloat(value), back), "FormatFloat's text parses");
  const double error = std::fabs(static_cast<double>(back) - static_cast<double>(value));
  Require(error <= 1e-6 * std::fabs(static_cast<double>(value)),
          "FormatFloat's text is within 1e-6 relative");
}

void CheckSplit(std::string_view text) {
  if (text.empty()) return;
  const char separator = text[0];
  const std::string_view rest = text.substr(1);
  const std::vector<std::string> pieces = engine::Split(rest, separator);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += separator;
    joined += pieces[i];
  }
  Require(joined == rest, "joining Split's pieces gives the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckBase64(text);
  CheckInt(text);
  CheckFloat(text);
  CheckSplit(text);
  return 0;
}
