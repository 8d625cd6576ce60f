#include "engine/math/debug_text.hpp"

#include <charconv>
#include <string_view>

namespace engine::detail {
namespace {

void AppendOneDecimal(std::string& text, float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // A small negative value rounds to "-0.0", which reads as a different number from zero.
  if (digits == "-0.0") digits.remove_prefix(1);
  text += digits;
}

}  // namespace

std::string FormatComponents(std::initializer_list<float> components) {
  std::string text = "(";
  bool first = true;
  for (float component : components) {
    if (!first) text += ", ";
    AppendOneDecimal(text, component);
    first = false;
  }
  text += ')';
  return text;
}

}  // namespace engine::detail
