/*
 * Turns an Ogg Theora clip held in memory into a texture whose pixels follow the game clock.
 * Decode builds the clip and its decoder and leaves the first frame ready; Play records a start
 * time, and Advance turns the time since then into a frame number for Show. After construction
 * Show alone moves the decoder, and it updates the pixels, the shown frame number and the change
 * mark together.
 */
#include "engine/render/movie_texture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/render/movie_world.hpp"
#include "engine/render/theora_decoder.hpp"
#include "engine/render/theora_reader.hpp"
#include "engine/scene/engine.hpp"

namespace engine {

namespace {

// Keeps a frame that is due by exact arithmetic from being shown a frame late
// through the rounding of the summed frame times (as delayed calls do).
constexpr double kMovieClockTolerance = 1e-6;

}  // namespace

// The base is built before clip_, so clip still holds its object when the size is read. The
// decoder must already have decoded a frame.
MovieTexture::MovieTexture(std::unique_ptr<detail::TheoraClip> clip,
                           std::unique_ptr<detail::TheoraDecoder> decoder)
    : Texture(clip->width, clip->height), clip_(std::move(clip)), decoder_(std::move(decoder)) {
  decoder_->WriteRgba(pixels_);
  shownFrame_ = decoder_->frame();
}

MovieTexture::~MovieTexture() = default;

std::unique_ptr<MovieTexture> MovieTexture::Decode(const std::string& bytes, const std::string& name) {
  auto clip = std::make_unique<detail::TheoraClip>(detail::ReadTheoraClip(bytes, name));
  auto decoder = std::make_unique<detail::TheoraDecoder>(*clip, name);
  // Every frame is decoded once now, so that a damaged one is refused here
  // with the file's name rather than met in the middle of a game.
  const int frames = static_cast<int>(clip->frames.size());
  while (decoder->frame() + 1 < frames) decoder->DecodeNext();
  decoder->Rewind();
  decoder->DecodeNext();
  // Only the pointers move: the clip keeps its heap address, where the decoder goes on reading it.
  std::unique_ptr<MovieTexture> movie(new MovieTexture(std::move(clip), std::move(decoder)));
  movie->set_name(name);
  return movie;
}

void MovieTexture::Play() {
  detail::MovieWorld& world = detail::Engine::Current().GetSubsystem<detail::MovieWorld>();
  startTime_ = detail::Clock::Instance().now();
  playing_ = true;
  Show(0);
  // Show clears playing_ when decoding fails, and such a movie must not join.
  if (playing_) world.Join(*this);
}

void MovieTexture::Stop() {
  playing_ = false;
  Show(0);
}

// For example, 300 frames at 30000/1001 a second last 300 * 1001 / 30000 = 10.01 seconds.
float MovieTexture::duration() const {
  return static_cast<float>(static_cast<double>(clip_->frames.size()) * clip_->fpsDenominator /
                            clip_->fpsNumerator);
}

float MovieTexture::frameRate() const {
  return static_cast<float>(static_cast<double>(clip_->fpsNumerator) / clip_->fpsDenominator);
}

int MovieTexture::frameCount() const { return static_cast<int>(clip_->frames.size()); }

void MovieTexture::Advance(double now) {
  if (!playing_) return;
  const double elapsed = std::max(0.0, now - startTime_) + kMovieClockTolerance;
  // At 25 frames a second, 0.1 s gives 2.5 and so frame 2. In a loop of 10 frames, a due frame of
  // 23 shows frame 3.
  const double due = std::floor(elapsed * clip_->fpsNumerator / clip_->fpsDenominator);
  const double count = static_cast<double>(clip_->frames.size());
  if (loop_) {
    Show(static_cast<int>(std::fmod(due, count)));
  } else if (due < count) {
    Show(static_cast<int>(due));
  } else {
    playing_ = false;
    Show(frameCount() - 1);
  }
}

void MovieTexture::Show(int frame) {
  if (frame == shownFrame_) return;
  try {
    // Decoding only goes forward, so an earlier frame needs a rewind, and a jump ahead decodes the
    // frames between.
    if (frame < decoder_->frame()) decoder_->Rewind();
    while (decoder_->frame() < frame) decoder_->DecodeNext();
    decoder_->WriteRgba(pixels_);
  } catch (const FormatError& error) {
    Debug::LogError(error.what());
    playing_ = false;
    return;
  }
  shownFrame_ = frame;
  MarkChanged();
}

}  // namespace engine
