/*
 * Wraps one OpenAL source that is created and deleted with the AudioVoice. A source_ of 0 means
 * creation failed; the methods then do nothing, so callers need not test valid().
 */
#include "engine/audio/audio_voice.hpp"

#include <algorithm>

namespace engine::detail {

float MixingPitch(float pitch) {
  if (!(pitch >= kLowestPitch)) return kLowestPitch;  // NaN included
  return std::min(pitch, kHighestPitch);
}

AudioVoice::AudioVoice() {
  // Clears any older error, so the check below concerns alGenSources alone.
  alGetError();
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) source_ = 0;
}

AudioVoice::~AudioVoice() {
  if (source_ == 0) return;
  alSourceStop(source_);
  alDeleteSources(1, &source_);
}

void AudioVoice::Start(ALuint buffer) {
  if (source_ == 0) return;
  // OpenAL rejects a new buffer on a playing source, hence the stop. Buffer 0 detaches the old one
  // and leaves the voice silent.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
  if (buffer != 0) alSourcePlay(source_);
}

void AudioVoice::Stop() {
  if (source_ != 0) alSourceStop(source_);
}

void AudioVoice::SetGain(float volume) {
  // Written so that NaN fails the comparison and gives 0.
  if (source_ != 0) alSourcef(source_, AL_GAIN, volume > 0.0f ? std::min(volume, 1.0f) : 0.0f);
}

void AudioVoice::SetPitch(float pitch) {
  if (source_ != 0) alSourcef(source_, AL_PITCH, MixingPitch(pitch));
}

void AudioVoice::SetLooping(bool loop) {
  if (source_ != 0) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::SetPlacement(float rolloffFactor, const Vector3& worldPosition) {
  if (source_ == 0) return;
  const bool positional = rolloffFactor > 0.0f;
  const Vector3 position = positional ? ToOpenAl(worldPosition) : Vector3::zero();
  // Relative to the listener, position zero is at the ears wherever they move.
  alSourcei(source_, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
  alSourcef(source_, AL_ROLLOFF_FACTOR, positional ? rolloffFactor : 0.0f);
  alSource3f(source_, AL_POSITION, position.x, position.y, position.z);
}

}  // namespace engine::detail
