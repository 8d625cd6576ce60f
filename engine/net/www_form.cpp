/*
 * Collects form fields and turns them into a POST body, escaping names and values separately so
 * that the '=' and '&' between them stay unambiguous.
 */
#include "engine/net/www_form.hpp"

namespace engine {
namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
         byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::string EscapeFormText(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char character : text) {
    // A plain char may be negative, which would index outside kHex; as unsigned, byte 0xC3 gives
    // "%C3".
    const auto byte = static_cast<unsigned char>(character);
    if (IsUnreserved(byte)) {
      escaped += character;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

void WWWForm::AddField(std::string name, std::string value) {
  fields_.push_back(Field{std::move(name), std::move(value)});
}

std::string WWWForm::data() const {
  std::string body;
  for (const Field& field : fields_) {
    // Each field adds at least '=', so an empty body means the first field. The fields ("a", "1
    // 2") and ("", "") give "a=1%202&=".
    if (!body.empty()) body += '&';
    body += EscapeFormText(field.name);
    body += '=';
    body += EscapeFormText(field.value);
  }
  return body;
}

std::map<std::string, std::string> WWWForm::headers() const {
  return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

}  // namespace engine
