/*
 * Each play looks up the audio source on the component's own object, gives it a clip and starts
 * it. The four operations share that one source, so the clip set last replaces the one before.
 */
#include "widgets/clip_switcher.hpp"

#include "engine/audio/audio_source.hpp"

using namespace engine;

void ClipSwitcher::Describe(TypeBuilder<ClipSwitcher, MonoBehaviour>& type) {
  type.Name("ClipSwitcher")
      .Field("clip1", &ClipSwitcher::clip1)
      .Field("clip2", &ClipSwitcher::clip2)
      .Field("clip3", &ClipSwitcher::clip3)
      .Field("clip4", &ClipSwitcher::clip4)
      .Operation("PlayClip1", &ClipSwitcher::PlayClip1)
      .Operation("PlayClip2", &ClipSwitcher::PlayClip2)
      .Operation("PlayClip3", &ClipSwitcher::PlayClip3)
      .Operation("PlayClip4", &ClipSwitcher::PlayClip4);
}

void ClipSwitcher::PlayClip1() {
  AudioSource* source = GetComponent<AudioSource>();
  if (source == nullptr) return;
  source->set_clip(clip1.get());
  source->set_rolloffFactor(0.0f);
  source->Play();
}

void ClipSwitcher::PlayClip2() { PlayOwn(clip2.get()); }
void ClipSwitcher::PlayClip3() { PlayOwn(clip3.get()); }
void ClipSwitcher::PlayClip4() { PlayOwn(clip4.get()); }

// Leaves the rolloff alone, unlike PlayClip1; a missing source ends the call without a log.
void ClipSwitcher::PlayOwn(AudioClip* clip) {
  AudioSource* source = GetComponent<AudioSource>();
  if (source == nullptr) return;
  source->set_clip(clip);
  source->Play();
}
