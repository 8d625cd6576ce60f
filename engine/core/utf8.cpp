#include "engine/core/utf8.hpp"

namespace engine {

namespace {

struct Lead {
  int length;
  // The second byte's range, which is what rules out overlong forms, surrogates and values beyond
  // U+10FFFF; later bytes are any continuation byte.
  unsigned char secondLow;
  unsigned char secondHigh;
};

Lead ReadLead(unsigned char byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  const Lead form = ReadLead(lead);
  if (form.length == 1) return lead;
  if (form.length == 0) return kReplacementCharacter;
  char32_t code = lead & (0x7F >> form.length);
  for (int i = 1; i < form.length; ++i) {
    if (at == text.size()) return kReplacementCharacter;
    const unsigned char next = static_cast<unsigned char>(text[at]);
    const unsigned char low = i == 1 ? form.secondLow : 0x80;
    const unsigned char high = i == 1 ? form.secondHigh : 0xBF;
    // The bad byte is left to start the next character.
    if (next < low || next > high) return kReplacementCharacter;
    code = (code << 6) | (next & 0x3F);
    ++at;
  }
  return code;
}

void AppendUtf8(std::string& text, char32_t character) {
  if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF) character = kReplacementCharacter;
  const auto put = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  } else {
    put(0xF0 | (character >> 18));
    put(0x80 | ((character >> 12) & 0x3F));
    put(0x80 | ((character >> 6) & 0x3F));
    put(0x80 | (character & 0x3F));
  }
}

std::size_t LastCharacterStart(std::string_view text) {
  // Read from the front, the one way that splits ill-formed text exactly as decoding does.
  std::size_t last = 0;
  for (std::size_t at = 0; at < text.size();) {
    last = at;
    DecodeUtf8(text, at);
  }
  return last;
}

}  // namespace engine
