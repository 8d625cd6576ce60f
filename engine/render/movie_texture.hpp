#pragma once
// A texture that plays an Ogg Theora movie (.ogv) into itself.
//
// - The shown frame follows game time since Play, not wall time, so headless
//   and screenshot runs show the same frames every time: frame
//   floor(elapsed x frames per second). Playing movies advance once a frame,
//   after LateUpdate and before rendering (detail::MovieWorld).
// - At its end a looping movie wraps to its first frame; any other stops on
//   its last frame, and isPlaying turns false.
// - Before the first Play and after Stop the first frame shows.
// - Frames are decoded as they are needed, one after another; a wrap or a
//   rewind decodes again from the first frame. Decode reads every frame once,
//   so a damaged file is refused there; a frame that still fails while
//   playing is logged once and stops the movie.
// - Headless runs do everything but the upload, as Texture2D does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

namespace detail {
class MovieWorld;
class TheoraDecoder;
struct TheoraClip;
}  // namespace detail

class MovieTexture final : public Texture {
 public:
  ~MovieTexture() override;

  // Throws FormatError, with one message naming the file, for bytes that are
  // not Ogg Theora, or a file that is damaged or truncated.
  static std::unique_ptr<MovieTexture> Decode(const std::string& bytes, const std::string& name);

  // Starts from the first frame on the game clock, also when playing; needs
  // a running engine.
  void Play();
  // Stops and shows the first frame.
  void Stop();
  bool isPlaying() const { return playing_; }
  bool loop() const { return loop_; }
  void set_loop(bool loop) { loop_ = loop; }

  // Seconds: the frame count over the frame rate.
  float duration() const;
  float frameRate() const;
  int frameCount() const;
  // The frame shown, from 0.
  int frame() const { return shownFrame_; }
  // The shown frame's pixels: RGBA, bottom row first.
  const std::vector<std::uint8_t>& rgba() const { return pixels_; }

 private:
  friend class detail::MovieWorld;
  MovieTexture(std::unique_ptr<detail::TheoraClip> clip, std::unique_ptr<detail::TheoraDecoder> decoder);
  const std::vector<std::uint8_t>& UploadBytes() const override { return pixels_; }
  // Shows the frame that the game time falls on.
  void Advance(double now);
  void Show(int frame);

  // Declared before the decoder, which reads it.
  std::unique_ptr<detail::TheoraClip> clip_;
  std::unique_ptr<detail::TheoraDecoder> decoder_;
  std::vector<std::uint8_t> pixels_;
  int shownFrame_ = -1;
  bool playing_ = false;
  bool loop_ = false;
  double startTime_ = 0.0;  // game time
};

}  // namespace engine
