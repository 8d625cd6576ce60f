#pragma once
// The shared sound player with eight clips of its own, played by message from the scene's widgets. Every
// play goes to the shared instance's clip, whichever SoundEffects receives the message.

#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"
#include "widgets/general_sound_effects.hpp"

class SoundEffects : public GeneralSoundEffects {
 public:
  static void Describe(engine::TypeBuilder<SoundEffects, GeneralSoundEffects>& type);

  static constexpr std::string_view missingInstanceText =
      "The shared sound player has no numbered clips: the sound is not played";

  // The shared instance when it is a SoundEffects, else null.
  static SoundEffects* GetInstance();

  // clip2 has no play of its own. Without a SoundEffects as the shared instance each logs and plays nothing.
  void PlayClip1();
  void PlayClip3();
  void PlayClip4();
  void PlayClip5();
  void PlayClip6();
  void PlayClip7();
  void PlayClip8();

  engine::Ref<engine::AudioClip> clip1;
  engine::Ref<engine::AudioClip> clip2;
  engine::Ref<engine::AudioClip> clip3;
  engine::Ref<engine::AudioClip> clip4;
  engine::Ref<engine::AudioClip> clip5;
  engine::Ref<engine::AudioClip> clip6;
  engine::Ref<engine::AudioClip> clip7;
  engine::Ref<engine::AudioClip> clip8;

 private:
  static void PlaySharedClip(engine::Ref<engine::AudioClip> SoundEffects::*clip);
};
