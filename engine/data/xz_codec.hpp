#pragma once
// One xz stream (liblzma) in memory, with a CRC64 integrity check. The
// decoder trusts nothing in its input: memory use and output size are bounded.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::detail {

// Same input, same bytes: single-threaded, fixed preset, no time stamps.
std::string CompressXz(std::string_view bytes);

// Throws DataError with the reason alone ("the compressed stream is
// truncated"); the caller adds which file it was. Output beyond maxOutput
// bytes is refused, so a damaged stream cannot fill the memory.
std::string DecompressXz(std::string_view compressed, std::size_t maxOutput);

}  // namespace engine::detail
