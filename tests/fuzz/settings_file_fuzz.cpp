// The settings file from outside: any bytes either parse into pairs or fail
// with one SettingsFileError naming the line. Every pair parsed must read
// back the same when written out as KEY=VALUE lines, so what the parser
// keeps is exactly what a person could have written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/settings_file.hpp"
#include "tests/fuzz/fuzz_property.hpp"

namespace {

using fuzz_support::Require;
using Pairs = std::vector<std::pair<std::string, std::string>>;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

void CheckPair(const std::pair<std::string, std::string>& pair) {
  const auto& [key, value] = pair;
  Require(!key.empty(), "a key is never empty");
  Require(key.find('=') == std::string::npos, "a key holds no '='");
  Require(key.front() != '#' && key.front() != ';', "a comment line gives no pair");
  Require(!IsBlank(key.front()) && !IsBlank(key.back()), "a key is trimmed");
  Require(value.empty() || (!IsBlank(value.front()) && !IsBlank(value.back())), "a value is trimmed");
  Require((key + value).find('\n') == std::string::npos, "a pair stays on its line");
}

// A comment first, so that a byte order mark left at the front of the first
// key is not taken for the file's own.
std::string WriteOut(const Pairs& pairs) {
  std::string text = "# written back\n";
  for (const auto& [key, value] : pairs) text += key + "=" + value + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Pairs pairs;
  try {
    pairs = engine::SettingsFile::Parse(text, "fuzz.ini");
  } catch (const engine::SettingsFileError& error) {
    Require(std::string_view(error.what()).starts_with("fuzz.ini:"), "the error names the source and line");
    return 0;
  }
  for (const auto& pair : pairs) CheckPair(pair);
  Require(engine::SettingsFile::Parse(WriteOut(pairs), "again") == pairs, "written-out pairs parse the same");
  return 0;
}
