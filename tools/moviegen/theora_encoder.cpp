#include "tools/moviegen/theora_encoder.hpp"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <stdexcept>
#include <string>

namespace moviegen {
namespace {

// Any fixed number: a player tells streams apart by it, and a random one
// would change the file on every run.
constexpr int kStreamSerial = 0x536c6d6b;
// Frames from one keyframe to the next at most; a short loop needs only its first.
constexpr int kKeyframeGranuleShift = 6;

class Encoder {
 public:
  explicit Encoder(const th_info& info) : context_(th_encode_alloc(&info)) {
    if (context_ == nullptr) throw std::runtime_error("libtheora refuses the encoder settings");
  }
  ~Encoder() { th_encode_free(context_); }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
  th_enc_ctx* get() const { return context_; }

 private:
  th_enc_ctx* context_;
};

class OggWriter {
 public:
  OggWriter() { ogg_stream_init(&stream_, kStreamSerial); }
  ~OggWriter() { ogg_stream_clear(&stream_); }
  OggWriter(const OggWriter&) = delete;
  OggWriter& operator=(const OggWriter&) = delete;

  void Add(ogg_packet& packet) {
    if (ogg_stream_packetin(&stream_, &packet) != 0) throw std::runtime_error("libogg refuses a packet");
  }
  // Pages that are full; with flush, whatever is left too, so the next packet starts a page.
  void WritePages(bool flush, std::vector<unsigned char>& out) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream_, &page) != 0 : ogg_stream_pageout(&stream_, &page) != 0) {
      out.insert(out.end(), page.header, page.header + page.header_len);
      out.insert(out.end(), page.body, page.body + page.body_len);
    }
  }

 private:
  ogg_stream_state stream_;
};

th_info InfoFor(const EncoderSettings& settings) {
  th_info info;
  th_info_init(&info);
  info.frame_width = static_cast<ogg_uint32_t>(settings.width);
  info.frame_height = static_cast<ogg_uint32_t>(settings.height);
  info.pic_width = info.frame_width;
  info.pic_height = info.frame_height;
  info.pic_x = 0;
  info.pic_y = 0;
  info.fps_numerator = static_cast<ogg_uint32_t>(settings.framesPerSecond);
  info.fps_denominator = 1;
  info.aspect_numerator = 1;
  info.aspect_denominator = 1;
  info.colorspace = TH_CS_UNSPECIFIED;
  info.pixel_fmt = TH_PF_420;
  info.target_bitrate = 0;
  info.quality = settings.quality;
  info.keyframe_granule_shift = kKeyframeGranuleShift;
  return info;
}

void PointAtPlanes(const YCbCrFrame& frame, th_ycbcr_buffer planes) {
  // libtheora reads the planes through pointers it never writes through.
  auto plane = [](const std::vector<std::uint8_t>& samples, int width, int height) {
    return th_img_plane{width, height, width, const_cast<unsigned char*>(samples.data())};
  };
  planes[0] = plane(frame.luma, frame.width, frame.height);
  planes[1] = plane(frame.blue, frame.width / 2, frame.height / 2);
  planes[2] = plane(frame.red, frame.width / 2, frame.height / 2);
}

}  // namespace

std::vector<unsigned char> EncodeTheora(const EncoderSettings& settings,
                                        const std::vector<YCbCrFrame>& frames) {
  if (settings.width % 16 != 0 || settings.height % 16 != 0) {
    throw std::runtime_error("a movie's sides must be multiples of 16, not " +
                             std::to_string(settings.width) + " x " + std::to_string(settings.height));
  }
  th_info info = InfoFor(settings);
  const Encoder encoder(info);
  th_info_clear(&info);
  int keyframeInterval = 1 << kKeyframeGranuleShift;
  th_encode_ctl(encoder.get(), TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &keyframeInterval,
                sizeof keyframeInterval);

  std::vector<unsigned char> out;
  OggWriter writer;
  th_comment comment;
  th_comment_init(&comment);
  ogg_packet packet;
  // The first header alone on the first page, the others on pages of their
  // own, and the frames after them: the layout players expect.
  bool first = true;
  int headed;
  while ((headed = th_encode_flushheader(encoder.get(), &comment, &packet)) > 0) {
    writer.Add(packet);
    if (first) writer.WritePages(true, out);
    first = false;
  }
  th_comment_clear(&comment);
  if (headed < 0) throw std::runtime_error("libtheora cannot write the headers");
  writer.WritePages(true, out);

  for (std::size_t i = 0; i < frames.size(); ++i) {
    const YCbCrFrame& frame = frames[i];
    if (frame.width != settings.width || frame.height != settings.height) {
      throw std::runtime_error("frame " + std::to_string(i) + " is not of the movie's size");
    }
    th_ycbcr_buffer planes;
    PointAtPlanes(frame, planes);
    if (th_encode_ycbcr_in(encoder.get(), planes) != 0) {
      throw std::runtime_error("libtheora refuses frame " + std::to_string(i));
    }
    const int last = i + 1 == frames.size() ? 1 : 0;
    int got;
    while ((got = th_encode_packetout(encoder.get(), last, &packet)) > 0) writer.Add(packet);
    if (got < 0) throw std::runtime_error("libtheora cannot encode frame " + std::to_string(i));
    writer.WritePages(false, out);
  }
  writer.WritePages(true, out);
  return out;
}

}  // namespace moviegen
