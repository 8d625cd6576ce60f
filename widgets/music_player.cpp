/*
 * Keeps one stored music volume in step with the static copy and the sources that play it. Awake
 * sets the volume before Start starts the loop, so the music does not begin at the scene's own
 * level.
 */
#include "widgets/music_player.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/prefs/player_prefs.hpp"

using namespace engine;

void MusicPlayer::Describe(TypeBuilder<MusicPlayer, MonoBehaviour>& type) {
  type.Name("MusicPlayer").Field("musicClip", &MusicPlayer::musicClip);
}

float MusicPlayer::LoadVolume() {
  musicVolume = PlayerPrefs::GetFloat(std::string(volumeKey), defaultVolume);
  return musicVolume;
}

void MusicPlayer::SetVolume(float v) {
  PlayerPrefs::SetFloat(std::string(volumeKey), v);
  musicVolume = v;
  for (MusicPlayer* player : Object::FindObjectsOfType<MusicPlayer>()) {
    if (AudioSource* source = player->GetComponent<AudioSource>()) source->set_volume(v);
  }
}

void MusicPlayer::Awake() {
  LoadVolume();
  if (AudioSource* source = GetComponent<AudioSource>()) source->set_volume(musicVolume);
}

void MusicPlayer::Start() {
  AudioSource* source = GetComponent<AudioSource>();
  // An unset clip leaves the source as it is, whether playing or not.
  if (!musicClip || source == nullptr) return;
  source->Stop();
  source->set_loop(true);
  source->set_clip(musicClip.get());
  source->Play();
}
