/*
 * Maps each numbered play operation to a clip field and plays that field through
 * GeneralSoundEffects::Play, at the shared player's volume.
 */
#include "widgets/sound_effects.hpp"

#include "engine/core/debug.hpp"

using namespace engine;

// clip2 is registered as a field but has no operation, so no message plays it.
void SoundEffects::Describe(TypeBuilder<SoundEffects, GeneralSoundEffects>& type) {
  type.Name("SoundEffects")
      .Field("clip1", &SoundEffects::clip1)
      .Field("clip2", &SoundEffects::clip2)
      .Field("clip3", &SoundEffects::clip3)
      .Field("clip4", &SoundEffects::clip4)
      .Field("clip5", &SoundEffects::clip5)
      .Field("clip6", &SoundEffects::clip6)
      .Field("clip7", &SoundEffects::clip7)
      .Field("clip8", &SoundEffects::clip8)
      .Operation("PlayClip1", &SoundEffects::PlayClip1)
      .Operation("PlayClip3", &SoundEffects::PlayClip3)
      .Operation("PlayClip4", &SoundEffects::PlayClip4)
      .Operation("PlayClip5", &SoundEffects::PlayClip5)
      .Operation("PlayClip6", &SoundEffects::PlayClip6)
      .Operation("PlayClip7", &SoundEffects::PlayClip7)
      .Operation("PlayClip8", &SoundEffects::PlayClip8);
}

SoundEffects* SoundEffects::GetInstance() {
  // The cast gives null both for a shared player of another type and for no player at all, so both
  // cases end in the same log.
  return dynamic_cast<SoundEffects*>(GeneralSoundEffects::GetInstance());
}

// Takes a pointer to member rather than a clip, so the field is read from the shared instance:
// PlayClip3 received by another SoundEffects still plays the shared one's clip3.
void SoundEffects::PlaySharedClip(Ref<AudioClip> SoundEffects::*clip) {
  SoundEffects* shared = GetInstance();
  // A plain shared player has no numbered clips to play; a message meant for them is a scene set-up fault.
  if (shared == nullptr) {
    Debug::LogWarning(missingInstanceText);
    return;
  }
  GeneralSoundEffects::Play((shared->*clip).get());
}

void SoundEffects::PlayClip1() { PlaySharedClip(&SoundEffects::clip1); }
void SoundEffects::PlayClip3() { PlaySharedClip(&SoundEffects::clip3); }
void SoundEffects::PlayClip4() { PlaySharedClip(&SoundEffects::clip4); }
void SoundEffects::PlayClip5() { PlaySharedClip(&SoundEffects::clip5); }
void SoundEffects::PlayClip6() { PlaySharedClip(&SoundEffects::clip6); }
void SoundEffects::PlayClip7() { PlaySharedClip(&SoundEffects::clip7); }
void SoundEffects::PlayClip8() { PlaySharedClip(&SoundEffects::clip8); }
