#pragma once
// UTF-8 as the engine's texts hold it. Decoding follows Unicode's advice for ill-formed text: each
// maximal subpart of a bad sequence (a stray continuation byte, a sequence cut short, an overlong form,
// a surrogate, a value beyond U+10FFFF) reads as one U+FFFD, so every byte belongs to exactly one
// character and whatever walks a text by characters agrees with what is drawn.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character that starts at byte `at` (< text.size()); `at` moves past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);

// Surrogates and values beyond U+10FFFF are appended as U+FFFD.
void AppendUtf8(std::string& text, char32_t character);

// The byte where the text's last character starts; 0 for the empty text.
std::size_t LastCharacterStart(std::string_view text);

}  // namespace engine
