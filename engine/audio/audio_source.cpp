/*
 * Tracks playback in game time and passes changes on to the voice that AudioWorld keeps for the
 * source. The position is computed as playedBefore_ plus the time since segmentStart_ times the
 * mixing pitch, so a change of pitch must first fold the elapsed part into playedBefore_. The flag
 * playing_ stays set when a clip runs out, while isPlaying also tests the end; AudioWorld clears
 * the flag in its next frame update.
 */
#include "engine/audio/audio_source.hpp"

#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/audio/audio_world.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/type_builder.hpp"

namespace engine {

namespace {
// Clip ends are compared with the tolerance the engine uses for due times.
constexpr double kEndTolerance = 1e-6;
}  // namespace

void AudioSource::Describe(TypeBuilder<AudioSource, Behaviour>& type) {
  type.Name("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("rolloffFactor", &AudioSource::rolloffFactor_);
}

detail::AudioWorld* AudioSource::World() const {
  // With a null world the setters change only the stored values; StartVoice applies them to the
  // voice later.
  if (!participating()) return nullptr;
  detail::Engine* engine = detail::Engine::TryCurrent();
  return engine != nullptr ? engine->FindSubsystem<detail::AudioWorld>() : nullptr;
}

void AudioSource::set_clip(AudioClip* clip) {
  // Setting the same clip again does not interrupt it.
  if (clip_.get() == clip) return;
  Stop();
  clip_ = clip;
}

void AudioSource::set_volume(float volume) {
  volume_ = volume;
  if (detail::AudioWorld* world = World()) world->UpdateVoice(*this);
}

void AudioSource::set_pitch(float pitch) {
  // Must come before pitch_ changes, since Position applies the current pitch to the whole
  // segment. After 2 s at pitch 1 and 1 s at pitch 2 the position is 2 + 1 * 2 = 4.
  Rebase();
  pitch_ = pitch;
  if (detail::AudioWorld* world = World()) world->UpdateVoice(*this);
}

void AudioSource::set_loop(bool loop) {
  // A loop that ends finishes its current pass, as the voice does.
  if (playing_ && loop_ && !loop && clip_) {
    const double length = clip_->length();
    const double position = Position();
    // Drops the completed passes: position 7 in a clip of 3 s becomes 1, with 2 s left. Otherwise
    // the position would lie past the end and the source would count as finished at once.
    playedBefore_ = length > 0.0 ? std::fmod(position, length) : 0.0;
    segmentStart_ = detail::Clock::Instance().now();
  }
  loop_ = loop;
  if (detail::AudioWorld* world = World()) world->UpdateVoice(*this);
}

void AudioSource::set_rolloffFactor(float value) {
  rolloffFactor_ = value;
  if (detail::AudioWorld* world = World()) world->UpdateVoice(*this);
}

void AudioSource::Play() {
  detail::AudioWorld* world = World();
  if (world == nullptr || !enabled()) {
    Debug::LogWarning("AudioSource on '" + name() +
                      "' cannot play: it is disabled or its object is inactive");
    return;
  }
  if (!clip_) {
    Stop();
    return;
  }
  playing_ = true;
  playedBefore_ = 0.0;
  segmentStart_ = detail::Clock::Instance().now();
  // isPlaying reads the three fields just set, so they have to be assigned first.
  if (isPlaying()) {
    world->StartVoice(*this);
  } else {
    playing_ = false;  // an empty clip is over at once
  }
}

void AudioSource::Stop() {
  playing_ = false;
  if (detail::AudioWorld* world = World()) world->StopVoice(*this);
}

double AudioSource::Position() const {
  const double elapsed = std::max(0.0, detail::Clock::Instance().now() - segmentStart_);
  return playedBefore_ + elapsed * static_cast<double>(detail::MixingPitch(pitch_));
}

void AudioSource::Rebase() {
  if (!playing_) return;
  playedBefore_ = Position();
  segmentStart_ = detail::Clock::Instance().now();
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip_) return false;
  // A loop has no end to reach, but an empty clip must not count as playing; this also keeps
  // time() from calling fmod with a length of 0.
  return loop_ ? clip_->length() > 0.0f : Position() + kEndTolerance < static_cast<double>(clip_->length());
}

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  const double length = clip_->length();
  return static_cast<float>(loop_ ? std::fmod(Position(), length) : Position());
}

void AudioSource::OnParticipationBegin() {
  // Join comes before Play because StartVoice needs the source's entry.
  detail::Engine::Current().GetSubsystem<detail::AudioWorld>().Join(*this);
  if (playOnAwake_ && enabled()) Play();
}

void AudioSource::OnParticipationEnd() {
  // Stop clears playing_. Leave then erases the entry, and destroying its voice silences the sound
  // even if World() is already null here.
  Stop();
  if (detail::AudioWorld* world = detail::Engine::Current().FindSubsystem<detail::AudioWorld>())
    world->Leave(*this);
}

void AudioSource::OnEnabledChanged() {
  // A source enabled while out of the scene waits for OnParticipationBegin, which makes the same
  // playOnAwake check.
  if (!participating()) return;
  if (!enabled()) {
    Stop();
  } else if (playOnAwake_) {
    Play();
  }
}

}  // namespace engine
