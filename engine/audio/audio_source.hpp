#pragma once
// A sound emitter on a game object. Its values read back exactly as written
// (a volume of 3, a pitch of 2.5); they are clamped only where the sound is
// mixed (see audio_voice.hpp).
//
// Whether a source is playing is kept in game time, with or without an audio
// device: Play starts the clip at its beginning (restarting a playing source),
// and a clip that does not loop ends once length / pitch seconds of game time
// have passed (the pitch as heard, so clamped; pitch changes while playing
// count from the moment they are made). Game logic that waits for a sound
// therefore runs the same on a silent machine, in a headless run or muted.
//
// Only a source that takes part in the scene (its object live and active) and
// is enabled plays: Play elsewhere logs a warning and does nothing, and
// deactivating the object, disabling the source or destroying it stops it.
// With playOnAwake the source plays whenever it starts taking part in the
// scene or is enabled again. Changing the clip of a playing source stops it.

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

namespace detail {
class AudioWorld;
}

class AudioSource final : public Behaviour {
 public:
  static void Describe(TypeBuilder<AudioSource, Behaviour>& type);
  AudioSource() = default;

  AudioClip* clip() const { return clip_.get(); }
  void set_clip(AudioClip* clip);
  float volume() const { return volume_; }
  void set_volume(float volume);
  float pitch() const { return pitch_; }
  void set_pitch(float pitch);
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void set_playOnAwake(bool value) { playOnAwake_ = value; }
  // Distance attenuation; 0 or below also ignores the source's position.
  float rolloffFactor() const { return rolloffFactor_; }
  void set_rolloffFactor(float value);

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip (within the current pass of a looping clip).
  float time() const;

 protected:
  void OnParticipationBegin() override;
  void OnParticipationEnd() override;
  void OnEnabledChanged() override;

 private:
  friend class detail::AudioWorld;
  // Seconds of the clip played so far, at the current pitch.
  double Position() const;
  // Starts counting the current pitch from now.
  void Rebase();
  detail::AudioWorld* World() const;

  Ref<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  float rolloffFactor_ = 1.0f;

  bool playing_ = false;
  double segmentStart_ = 0.0;  // game time
  double playedBefore_ = 0.0;  // clip seconds before segmentStart_
};

}  // namespace engine
