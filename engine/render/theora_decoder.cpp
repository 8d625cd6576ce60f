/*
 * Feeds a clip's stored packets to libtheora and converts the decoded picture to RGBA. A Context
 * holds the libtheora state, built from the header packets; DecodeNext passes it one frame packet
 * at a time, and WriteRgba reads the picture it holds. Rewind replaces the whole Context, since
 * decoding can only run forward.
 */
#include "engine/render/theora_decoder.hpp"

#include <algorithm>
#include <cstddef>

#include "engine/core/errors.hpp"
#include "engine/render/theora_headers.hpp"
#include "engine/render/theora_reader.hpp"

namespace engine::detail {
namespace {

// The packet borrows the string's bytes, so the string must outlive its use. Numbers run through
// the headers and on into the frames; number 0 is marked as the start of the stream, which
// libtheora expects of the first header.
ogg_packet PacketOf(const std::string& bytes, std::size_t number) {
  ogg_packet packet{};
  // libtheora reads packets through a pointer it never writes through.
  packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  packet.bytes = static_cast<long>(bytes.size());
  packet.b_o_s = number == 0 ? 1 : 0;
  // In Ogg, -1 means that no position is given for this packet.
  packet.granulepos = -1;
  packet.packetno = static_cast<ogg_int64_t>(number);
  return packet;
}

std::uint8_t ClampToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Theora's Y'CbCr is BT.601 in studio range (Y' 16 to 235, Cb and Cr 16 to
// 240), in 8.8 fixed point.
void WriteMoviePixel(int luma, int blue, int red, std::uint8_t* out) {
  // The 128 is half of 256, so the shift rounds to nearest. Luma 235 with neutral chroma gives
  // 65390 >> 8 = 255; with red at 240 the red channel reaches 434, hence the clamping.
  const int y = 298 * (luma - 16) + 128;
  const int cb = blue - 128;
  const int cr = red - 128;
  out[0] = ClampToByte((y + 409 * cr) >> 8);
  out[1] = ClampToByte((y - 100 * cb - 208 * cr) >> 8);
  out[2] = ClampToByte((y + 516 * cb) >> 8);
  out[3] = 255;
}

}  // namespace

struct TheoraDecoder::Context {
  Context(const TheoraClip& clip, const std::string& name) {
    TheoraHeaders headers;
    for (std::size_t i = 0; i < clip.headers.size(); ++i) {
      ogg_packet packet = PacketOf(clip.headers[i], i);
      if (headers.Read(packet) <= 0) throw FormatError(name + ": damaged: its Theora headers do not read");
    }
    // Copied because headers clears its own info when this constructor ends; WriteRgba still needs
    // the picture offsets and pixel format.
    info = headers.info;
    decoder = th_decode_alloc(&headers.info, headers.setup);
    if (decoder == nullptr) throw FormatError(name + ": damaged: its Theora headers set up no decoder");
  }
  ~Context() { th_decode_free(decoder); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  th_info info;
  th_dec_ctx* decoder = nullptr;
};

// The Context is built from the members: name has been moved from by then, and name_ is declared
// before context_, so it is ready.
TheoraDecoder::TheoraDecoder(const TheoraClip& clip, std::string name)
    : clip_(clip), name_(std::move(name)), context_(std::make_unique<Context>(clip_, name_)) {}

TheoraDecoder::~TheoraDecoder() = default;

void TheoraDecoder::DecodeNext() {
  const std::size_t next = static_cast<std::size_t>(frame_ + 1);
  // With three headers, frame 0 is packet 3.
  ogg_packet packet = PacketOf(clip_.frames.at(next), clip_.headers.size() + next);
  packet.e_o_s = next + 1 == clip_.frames.size() ? 1 : 0;
  // Only negative results are errors; libtheora returns a positive value for a packet that repeats
  // the previous frame.
  if (th_decode_packetin(context_->decoder, &packet, nullptr) < 0) {
    throw FormatError(name_ + ": damaged: frame " + std::to_string(next) + " does not decode");
  }
  ++frame_;
}

void TheoraDecoder::Rewind() {
  // The new Context is complete before the old one is freed, so if this throws, the decoder keeps
  // its state and frame.
  context_ = std::make_unique<Context>(clip_, name_);
  frame_ = -1;
}

void TheoraDecoder::WriteRgba(std::vector<std::uint8_t>& rgba) const {
  th_ycbcr_buffer planes;
  // Fills in pointers to the decoder's own planes without copying them; they hold until the next
  // packet is decoded.
  th_decode_ycbcr_out(context_->decoder, planes);
  const th_info& info = context_->info;
  // 4:2:0 halves the chroma planes both ways, 4:2:2 only across, 4:4:4 not at all.
  const int xShift = (info.pixel_fmt & 1) == 0 ? 1 : 0;
  // The format values are 0 for 4:2:0, 2 for 4:2:2 and 3 for 4:4:4, so bit 0 means full width and
  // bit 1 full height.
  const int yShift = (info.pixel_fmt & 2) == 0 ? 1 : 0;
  const int width = clip_.width;
  const int height = clip_.height;
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int row = 0; row < height; ++row) {
    // Rows counted from the top, as libtheora's planes and pic_y are.
    const int y = static_cast<int>(info.pic_y) + row;
    const unsigned char* luma = planes[0].data + static_cast<std::ptrdiff_t>(y) * planes[0].stride;
    const unsigned char* blue = planes[1].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[1].stride;
    const unsigned char* red = planes[2].data + static_cast<std::ptrdiff_t>(y >> yShift) * planes[2].stride;
    // Flips the picture: the top row, row 0, lands in the last row of the output.
    std::uint8_t* out =
        rgba.data() + static_cast<std::size_t>(height - 1 - row) * static_cast<std::size_t>(width) * 4;
    for (int column = 0; column < width; ++column) {
      // The offset is added before the chroma shift: with pic_x 3 and 4:2:0, column 2 reads luma 5
      // and chroma 2, where shifting the column alone would give 1.
      const int x = static_cast<int>(info.pic_x) + column;
      WriteMoviePixel(luma[x], blue[x >> xShift], red[x >> xShift],
                      out + static_cast<std::ptrdiff_t>(column) * 4);
    }
  }
}

}  // namespace engine::detail
