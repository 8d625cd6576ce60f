/*
 * Decides which strings may name a data file and prepares them for error messages. DataPathProblem
 * holds the rule and returns a reason without throwing; CheckDataPath turns that reason into a
 * DataError naming the source, and CheckListFolder first allows for the forms only a listing
 * accepts. The UTF-8 check serves both the rule and the quoting.
 */
#include "engine/data/data_path.hpp"

#include <cstdint>
#include <cstdio>

#include "engine/data/data_error.hpp"

namespace engine::detail {
namespace {

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      // The range starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms of ASCII,
      // so two-byte sequences need no range check later.
      length = 2;
      codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
      codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    if (length == 3 && (codePoint < 0x800 || (codePoint >= 0xD800 && codePoint <= 0xDFFF))) return false;
    if (length == 4 && (codePoint < 0x10000 || codePoint > 0x10FFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

std::optional<std::string> DataPathProblem(std::string_view path) {
  if (path.empty()) return "is empty";
  if (path.front() == '/') return "is absolute";
  for (const char c : path) {
    if (c == '\\') return "has a backslash";
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "has a control character";
  }
  if (!IsValidUtf8(path)) return "is not valid UTF-8";
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('/', start);
    // The last component runs to the end of the path. For "a/" the second round starts at the end
    // of the string and finds an empty component, so a trailing slash is refused.
    const std::string_view component = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (component.empty()) return "has an empty component";
    if (component == ".") return "has a \".\" component";
    if (component == "..") return "has a \"..\" component";
    if (end == std::string_view::npos) return std::nullopt;
    start = end + 1;
  }
}

bool IsHiddenName(std::string_view name) { return !name.empty() && name.front() == '.'; }

bool HasHiddenComponent(std::string_view path) {
  std::size_t start = 0;
  while (true) {
    // The rest of the path need not be cut at the next slash, since only its first character is
    // looked at.
    if (IsHiddenName(path.substr(start))) return true;
    const std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) return false;
    start = slash + 1;
  }
}

std::string QuotePath(std::string_view path) {
  // Valid text keeps its non-ASCII letters readable; one bad sequence anywhere makes all bytes
  // from 0x80 up appear as escapes.
  const bool escapeHigh = !IsValidUtf8(path);
  std::string quoted = "\"";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || byte == 0x7F || (escapeHigh && byte >= 0x80)) {
      // Room for the backslash, the x, two hex digits and the terminating null.
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

void CheckDataPath(std::string_view path, std::string_view source) {
  if (const auto problem = DataPathProblem(path)) {
    throw DataError(std::string(source) + ": the path " + QuotePath(path) + " " + *problem);
  }
}

std::string_view CheckListFolder(std::string_view folder, std::string_view source) {
  // A lone "/" is kept, so it is refused as absolute instead of becoming "", which would list the
  // whole tree. Only one slash is dropped: "a//" becomes "a/" and is still refused.
  if (folder.size() > 1 && folder.ends_with('/')) folder.remove_suffix(1);
  if (!folder.empty()) CheckDataPath(folder, source);
  return folder;
}

}  // namespace engine::detail
