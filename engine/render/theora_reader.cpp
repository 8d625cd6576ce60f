#include "engine/render/theora_reader.hpp"

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/errors.hpp"
#include "engine/render/theora_headers.hpp"

namespace engine::detail {
namespace {

// The largest texture that every GL 3.3 implementation takes; a damaged
// header could otherwise ask the decoder for gigabytes of frame buffers.
constexpr unsigned kLargestMovieSide = 1024;
// A decoding pass reads every frame, at a cost that grows with each frame's
// pixels and with the number of frames. These bound it, whatever a damaged
// file's frames hold, to a third of a second (a real movie takes a fraction
// of that): for instance 655 frames of 320 x 160, or 32 of 1024 x 1024.
constexpr std::size_t kMostFrames = 4096;
constexpr std::uint64_t kMostPixelsOfAllFrames = std::uint64_t{1} << 25;
constexpr std::size_t kTheoraHeaderCount = 3;

class OggSync {
 public:
  OggSync() { ogg_sync_init(&state_); }
  ~OggSync() { ogg_sync_clear(&state_); }
  OggSync(const OggSync&) = delete;
  OggSync& operator=(const OggSync&) = delete;
  ogg_sync_state* get() { return &state_; }
  // Bytes handed in that no complete page has taken yet.
  bool holdsPartOfAPage() const { return state_.fill > state_.returned; }

 private:
  ogg_sync_state state_;
};

class OggStream {
 public:
  explicit OggStream(int serial) { ogg_stream_init(&state_, serial); }
  ~OggStream() { ogg_stream_clear(&state_); }
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;
  ogg_stream_state* get() { return &state_; }

 private:
  ogg_stream_state state_;
};

// The Theora stream, once found: its Ogg state and its headers as read so far.
struct VideoStream {
  explicit VideoStream(int serialNumber) : serial(serialNumber), stream(serialNumber) {}
  int serial;
  OggStream stream;
  TheoraHeaders headers;
  bool ended = false;
};

std::string PacketBytes(const ogg_packet& packet) {
  return std::string(reinterpret_cast<const char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
}

// The stream that starts on this page, when its first packet is a Theora header.
std::unique_ptr<VideoStream> TryStartVideo(ogg_page& page, TheoraClip& clip) {
  auto video = std::make_unique<VideoStream>(ogg_page_serialno(&page));
  ogg_packet packet;
  if (ogg_stream_pagein(video->stream.get(), &page) != 0 ||
      ogg_stream_packetout(video->stream.get(), &packet) != 1 || video->headers.Read(packet) <= 0) {
    return nullptr;
  }
  clip.headers.push_back(PacketBytes(packet));
  return video;
}

void TakePackets(VideoStream& video, TheoraClip& clip, const std::string& name) {
  ogg_packet packet;
  for (;;) {
    const int got = ogg_stream_packetout(video.stream.get(), &packet);
    if (got == 0) return;
    if (got < 0) throw FormatError(name + ": damaged: a page of the video is missing");
    if (clip.headers.size() == kTheoraHeaderCount) {
      clip.frames.push_back(PacketBytes(packet));
    } else if (video.headers.Read(packet) > 0) {
      clip.headers.push_back(PacketBytes(packet));
    } else {
      throw FormatError(name + ": damaged: its Theora headers do not read");
    }
  }
}

void CheckPicture(const th_info& info, std::size_t frames, const std::string& name) {
  if (info.fps_numerator == 0 || info.fps_denominator == 0) {
    throw FormatError(name + ": damaged: its frame rate is " + std::to_string(info.fps_numerator) + "/" +
                      std::to_string(info.fps_denominator));
  }
  if (info.pic_width == 0 || info.pic_height == 0 || info.frame_width > kLargestMovieSide ||
      info.frame_height > kLargestMovieSide || info.pic_x + info.pic_width > info.frame_width ||
      info.pic_y + info.pic_height > info.frame_height) {
    throw FormatError(name + ": a movie of " + std::to_string(info.pic_width) + " x " +
                      std::to_string(info.pic_height) + " pixels (in frames of " +
                      std::to_string(info.frame_width) + " x " + std::to_string(info.frame_height) +
                      ") is not supported");
  }
  if (frames > kMostFrames ||
      std::uint64_t{info.frame_width} * info.frame_height * frames > kMostPixelsOfAllFrames) {
    throw FormatError(name + ": a movie of " + std::to_string(frames) + " frames of " +
                      std::to_string(info.frame_width) + " x " + std::to_string(info.frame_height) +
                      " pixels is too long: at most " + std::to_string(kMostFrames) + " frames, of " +
                      std::to_string(kMostPixelsOfAllFrames) + " pixels in all");
  }
}

}  // namespace

TheoraClip ReadTheoraClip(const std::string& bytes, const std::string& name) {
  if (bytes.compare(0, 4, "OggS") != 0) throw FormatError(name + ": not an Ogg file");
  OggSync sync;
  char* buffer = ogg_sync_buffer(sync.get(), static_cast<long>(bytes.size()));
  if (buffer == nullptr) throw FormatError(name + ": too large to read");
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(sync.get(), static_cast<long>(bytes.size()));

  TheoraClip clip;
  std::unique_ptr<VideoStream> video;
  ogg_page page;
  for (;;) {
    const int got = ogg_sync_pageout(sync.get(), &page);
    if (got == 0) break;
    if (got < 0) throw FormatError(name + ": damaged: a page fails its check or lies out of place");
    if (!video) {
      if (ogg_page_bos(&page) == 0) continue;
      video = TryStartVideo(page, clip);
      if (!video) continue;
    } else if (ogg_page_serialno(&page) != video->serial) {
      continue;  // a page of another stream
    } else if (ogg_stream_pagein(video->stream.get(), &page) != 0) {
      throw FormatError(name + ": damaged: a page of the video does not read");
    }
    TakePackets(*video, clip, name);
    if (ogg_page_eos(&page) != 0) video->ended = true;
  }

  if (sync.holdsPartOfAPage()) throw FormatError(name + ": cut short: its last page is incomplete");
  if (!video) throw FormatError(name + ": an Ogg file without Theora video");
  if (clip.headers.size() < kTheoraHeaderCount) {
    throw FormatError(name + ": cut short: its Theora headers are incomplete");
  }
  if (!video->ended) throw FormatError(name + ": cut short: the video has no end mark");
  if (clip.frames.empty()) throw FormatError(name + ": a movie without frames");
  const th_info& info = video->headers.info;
  CheckPicture(info, clip.frames.size(), name);
  clip.width = static_cast<int>(info.pic_width);
  clip.height = static_cast<int>(info.pic_height);
  clip.fpsNumerator = info.fps_numerator;
  clip.fpsDenominator = info.fps_denominator;
  return clip;
}

}  // namespace engine::detail
