#pragma once
// One OpenAL source: what an AudioSource sounds through while it plays on a
// device. Values arrive as the source stores them and are clamped here, at
// mixing: gain to 0..1, pitch to kLowestPitch..kHighestPitch.

#include <AL/al.h>

#include "engine/math/vector3.hpp"

namespace engine::detail {

inline constexpr float kLowestPitch = 0.01f;
inline constexpr float kHighestPitch = 10.0f;

// The pitch a source is heard at; playback time follows it too.
float MixingPitch(float pitch);

class AudioVoice {
 public:
  // False from valid() when the device has no source left.
  AudioVoice();
  ~AudioVoice();
  AudioVoice(const AudioVoice&) = delete;
  AudioVoice& operator=(const AudioVoice&) = delete;

  bool valid() const { return source_ != 0; }
  // Starts the buffer from its beginning.
  void Start(ALuint buffer);
  void Stop();
  void SetGain(float volume);
  void SetPitch(float pitch);
  void SetLooping(bool loop);
  // A rolloff of 0 or below: no attenuation and no direction, the sound is at
  // the listener. Above 0 the world position counts.
  void SetPlacement(float rolloffFactor, const Vector3& worldPosition);

 private:
  ALuint source_ = 0;
};

// The engine is left-handed with +z forward, OpenAL right-handed with -z
// forward: z changes sign on the way in.
inline Vector3 ToOpenAl(const Vector3& v) { return {v.x, v.y, -v.z}; }

}  // namespace engine::detail
