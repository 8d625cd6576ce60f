/*
 * Compresses and decompresses complete xz streams in memory with liblzma. Both directions hand
 * over the whole input at once, then call lzma_code repeatedly, growing the output by a chunk and
 * trimming it to what was written. Decompression also limits memory and output size, and accepts
 * exactly one stream with an integrity check it can verify.
 */
#include "engine/data/xz_codec.hpp"

#include <lzma.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/data/data_error.hpp"

namespace engine::detail {
namespace {

// Preset 6 decodes with under 10 MiB; the limit leaves room for streams made
// with larger presets and refuses a header that asks for an absurd dictionary.
constexpr std::uint64_t kDecoderMemoryLimit = 128u << 20;
constexpr std::size_t kChunk = 64u << 10;

class LzmaStream {
 public:
  LzmaStream() = default;
  ~LzmaStream() { lzma_end(&stream_); }
  LzmaStream(const LzmaStream&) = delete;
  LzmaStream& operator=(const LzmaStream&) = delete;
  lzma_stream* get() { return &stream_; }

 private:
  // This initial value lets lzma_end run in the destructor even when setting up the coder failed.
  lzma_stream stream_ = LZMA_STREAM_INIT;
};

std::string DecodeProblem(lzma_ret result) {
  switch (result) {
    case LZMA_FORMAT_ERROR:
      return "it is not an xz stream";
    case LZMA_OPTIONS_ERROR:
      return "the compressed stream uses unsupported options";
    case LZMA_DATA_ERROR:
      return "the compressed data is corrupt (integrity check failed or bad structure)";
    case LZMA_BUF_ERROR:
      return "the compressed stream is truncated";
    case LZMA_MEMLIMIT_ERROR:
      return "the compressed stream needs more memory than allowed";
    // This result and the unsupported check below are returned only because DecompressXz asks for
    // them with the LZMA_TELL flags.
    case LZMA_NO_CHECK:
      return "the compressed stream has no integrity check";
    case LZMA_UNSUPPORTED_CHECK:
      return "the compressed stream uses an unsupported integrity check";
    case LZMA_MEM_ERROR:
      return "out of memory while decompressing";
    default:
      return "the decompressor failed (code " + std::to_string(static_cast<int>(result)) + ")";
  }
}

}  // namespace

std::string CompressXz(std::string_view bytes) {
  LzmaStream stream;
  const lzma_ret init = lzma_easy_encoder(stream.get(), 6, LZMA_CHECK_CRC64);
  if (init != LZMA_OK) {
    throw DataError("cannot start the xz compressor (code " + std::to_string(static_cast<int>(init)) + ")");
  }
  lzma_stream* s = stream.get();
  s->next_in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  s->avail_in = bytes.size();
  std::string out;
  while (true) {
    const std::size_t used = out.size();
    out.resize(used + kChunk);
    s->next_out = reinterpret_cast<std::uint8_t*>(out.data() + used);
    s->avail_out = kChunk;
    // LZMA_FINISH is right from the first call, as no input will follow; it must then be passed on
    // each call until the stream ends.
    const lzma_ret result = lzma_code(s, LZMA_FINISH);
    // Cuts off the unused tail of the chunk: with 65536 bytes used before and 60000 left free,
    // 71072 remain. The next round relies on the size being exact, since it writes from there.
    out.resize(used + kChunk - s->avail_out);
    if (result == LZMA_STREAM_END) return out;
    if (result != LZMA_OK) {
      throw DataError("xz compression failed (code " + std::to_string(static_cast<int>(result)) + ")");
    }
  }
}

std::string DecompressXz(std::string_view compressed, std::size_t maxOutput) {
  LzmaStream stream;
  // Without these flags liblzma would decode a stream whose check is absent or unknown and leave
  // its contents unverified.
  const lzma_ret init = lzma_stream_decoder(stream.get(), kDecoderMemoryLimit,
                                            LZMA_TELL_NO_CHECK | LZMA_TELL_UNSUPPORTED_CHECK);
  if (init != LZMA_OK) throw DataError(DecodeProblem(init));
  lzma_stream* s = stream.get();
  s->next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
  s->avail_in = compressed.size();
  std::string out;
  while (true) {
    // Room for one byte past the limit tells an over-long stream from one that fits exactly.
    const std::size_t used = out.size();
    // Output within the limit is ensured at the end of each round, so room is at least 1. With a
    // limit of 100 the first round offers 101 bytes: a stream of 100 passes, and one that fills
    // the 101st is refused below.
    const std::size_t room = std::min(kChunk, maxOutput + 1 - used);
    out.resize(used + room);
    s->next_out = reinterpret_cast<std::uint8_t*>(out.data() + used);
    s->avail_out = room;
    const lzma_ret result = lzma_code(s, LZMA_FINISH);
    out.resize(used + room - s->avail_out);
    if (out.size() > maxOutput) {
      throw DataError("it decompresses to more than " + std::to_string(maxOutput) + " bytes");
    }
    if (result == LZMA_STREAM_END) {
      // The decoder stops at the end of the first stream, so a second stream or padding shows up
      // as unread input.
      if (s->avail_in != 0) throw DataError("there are bytes after the end of the compressed stream");
      return out;
    }
    // LZMA_OK means another round is needed. Each round offers fresh output space, so
    // LZMA_BUF_ERROR can only mean that the input ran out early, which is why it is reported as
    // truncation.
    if (result != LZMA_OK) throw DataError(DecodeProblem(result));
  }
}

}  // namespace engine::detail
