/*
 * Converts bytes to Base64 text and back. Encoding packs three bytes into a 24-bit group and
 * writes it as four 6-bit characters, with padding for a short last group. Decoding strips white
 * space if there is some, checks length, padding and characters in that order, and only then
 * unpacks the groups. The unpacking relies on those checks and does none of its own, apart from
 * the unused bits of the last character. Every rejection goes through Fail as a FormatError.
 */
#include "engine/core/base64.hpp"

#include <array>

#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr std::int8_t kNotInAlphabet = -1;
// Skipped anywhere, as the standard decoders do, so that wrapped text and a trailing line break read.
constexpr std::string_view kWhiteSpace = " \t\r\n";

// Inverts the alphabet at compile time: 'A' maps to 0 and '/' to 63, while '=' and the rest keep
// -1. The index is cast to unsigned char because a plain char may be negative.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  return table;
}

constexpr std::array<std::int8_t, 256> kDecodeTable = MakeDecodeTable();

std::string DescribeChar(char c) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  const auto code = static_cast<unsigned char>(c);
  std::string text = "byte 0x";
  text += kHexDigits[code >> 4];
  text += kHexDigits[code & 0xF];
  // Shows the character only if it is printable and not a space: '*' gives "byte 0x2A '*'", while
  // 0xC3 gives just "byte 0xC3".
  if (code > 0x20 && code < 0x7F) text += std::string(" '") + c + "'";
  return text;
}

[[noreturn]] void Fail(const std::string& what) { throw FormatError("invalid Base64 text: " + what); }

// For "QQ==" the last data character is at 1, so 4 - 1 - 1 = 2. Text made only of '=' counts in
// full, and empty text gives 0.
std::size_t CountTrailingPadding(std::string_view text) {
  const std::size_t lastData = text.find_last_not_of(kPadding);
  return lastData == std::string_view::npos ? text.size() : text.size() - lastData - 1;
}

// Every character before the padding must be in the alphabet: a "=" there is padding before the end.
void CheckDataCharacters(std::string_view data) {
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Tested before the table, where '=' is also marked invalid, to give it its own message.
    // "Q=Q=" has one trailing '=', so the data is "Q=Q" and this fails at position 1.
    if (data[i] == kPadding) {
      Fail("padding '=' at position " + FormatInt(static_cast<long long>(i)) + " before the end");
    }
    if (kDecodeTable[static_cast<unsigned char>(data[i])] == kNotInAlphabet) {
      Fail(DescribeChar(data[i]) + " at position " + FormatInt(static_cast<long long>(i)) +
           " is not in the alphabet");
    }
  }
}

// The bits of the last character that no byte uses must be zero, or two texts would decode to the
// same bytes.
void CheckUnusedBitsClear(std::string_view data, std::uint32_t unusedBits) {
  if (unusedBits == 0) return;
  // Cannot underflow: a set bit can only come from a data character, so data is not empty here.
  const std::size_t last = data.size() - 1;
  Fail("unused bits set in " + DescribeChar(data[last]) + " at position " +
       FormatInt(static_cast<long long>(last)));
}

// Call only after CheckDataCharacters. The -1 of an invalid character would become 0xFFFFFFFF and
// overwrite the whole group.
std::uint32_t SextetAt(std::string_view text, std::size_t index) {
  return static_cast<std::uint32_t>(kDecodeTable[static_cast<unsigned char>(text[index])]);
}

std::string WithoutWhiteSpace(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (const char c : text) {
    if (kWhiteSpace.find(c) == std::string_view::npos) compact += c;
  }
  return compact;
}

// The text without white space; the positions in its errors count in that text.
std::vector<std::uint8_t> DecodeCompact(std::string_view text) {
  if (text.size() % 4 != 0) {
    Fail("length " + FormatInt(static_cast<long long>(text.size())) + " is not a multiple of 4");
  }
  const std::size_t padding = CountTrailingPadding(text);
  // Three '=' would leave one character, whose 6 bits cannot fill a byte. With at most two, the
  // last group has at least 2 characters, so the reads below stay in range.
  if (padding > 2) {
    Fail(FormatInt(static_cast<long long>(padding)) + " padding '=' at the end, at most 2 allowed");
  }
  const std::string_view data = text.substr(0, text.size() - padding);
  CheckDataCharacters(data);

  std::vector<std::uint8_t> bytes;
  bytes.reserve(data.size() / 4 * 3 + 2);
  std::size_t i = 0;
  for (; i + 4 <= data.size(); i += 4) {
    const std::uint32_t group = (SextetAt(data, i) << 18) | (SextetAt(data, i + 1) << 12) |
                                (SextetAt(data, i + 2) << 6) | SextetAt(data, i + 3);
    // Each cast keeps the low 8 bits. "TWFu" has the values 19, 22, 5 and 46, the group 0x4D616E
    // and the bytes 0x4D, 0x61, 0x6E.
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    bytes.push_back(static_cast<std::uint8_t>(group));
  }
  // A last group of 2 or 3 characters carries 1 or 2 bytes.
  if (padding == 2) {
    const std::uint32_t group = (SextetAt(data, i) << 18) | (SextetAt(data, i + 1) << 12);
    // Two characters carry 12 bits, of which a byte uses 8. "QQ==" gives 0x410000 and passes;
    // "QR==" gives 0x411000, and its 0x1000 is refused.
    CheckUnusedBitsClear(data, group & 0xFFFF);
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
  } else if (padding == 1) {
    const std::uint32_t group =
        (SextetAt(data, i) << 18) | (SextetAt(data, i + 1) << 12) | (SextetAt(data, i + 2) << 6);
    // Three characters carry 18 bits, of which two bytes use 16. "QUI=" gives 0x414200 and passes;
    // "QUJ=" gives 0x414240, and its 0x40 is refused.
    CheckUnusedBitsClear(data, group & 0xFF);
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    bytes.push_back(static_cast<std::uint8_t>(group >> 8));
  }
  return bytes;
}

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // The exact final length, rounded up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8
  // characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t group =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += kAlphabet[(group >> 6) & 0x3F];
    text += kAlphabet[group & 0x3F];
  }
  const std::size_t remaining = bytes.size() - i;
  if (remaining == 1) {
    // The missing bytes count as zero bits, which is what the decoder demands. The byte 0x41
    // becomes 0x410000, written as "QQ==".
    const std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text.append(2, kPadding);
  } else if (remaining == 2) {
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += kAlphabet[(group >> 6) & 0x3F];
    text += kPadding;
  }
  return text;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  // Text without white space is decoded in place, with no copy.
  if (text.find_first_of(kWhiteSpace) == std::string_view::npos) return DecodeCompact(text);
  return DecodeCompact(WithoutWhiteSpace(text));
}

}  // namespace engine
