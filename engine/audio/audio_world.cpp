/*
 * Connects the sources and listeners of the scene to OpenAL. A source joins without a voice;
 * StartVoice opens the device if needed, creates the voice, passes it the source's values and
 * starts the buffer. Each frame AfterLateUpdate drops dead sources, stops finished ones, moves the
 * voices that play and then places the ears. Without a device the voice and listener steps do
 * nothing, while the playing state is still updated.
 */
#include "engine/audio/audio_world.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_voice.hpp"
#include "engine/core/settings.hpp"
#include "engine/scene/transform.hpp"

namespace engine::detail {

AudioWorld::AudioWorld() = default;

// Defined here, where AudioDevice and AudioVoice are complete types, as their unique_ptr members
// need. Members die in reverse order of declaration, so the voices go before the device.
AudioWorld::~AudioWorld() = default;

AudioDevice* AudioWorld::device() {
  if (!deviceTried_) {
    // Set before the attempt, so a muted or failed opening is not repeated with every sound.
    deviceTried_ = true;
    if (!Settings::IsOn(SettingTable::mute)) device_ = AudioDevice::OpenDefault();
    ApplyListener();
  }
  return device_.get();
}

void AudioWorld::UseDevice(std::unique_ptr<AudioDevice> device) {
  DropVoices();
  device_.reset();
  device_ = std::move(device);
  // Also holds for a null device: device() then stays null and does not open the default output.
  deviceTried_ = true;
  ApplyListener();
}

void AudioWorld::DropVoices() {
  // Only the voices go. The entries stay, so a later StartVoice can give the same source a new
  // voice.
  for (Entry& entry : sources_) entry.voice.reset();
}

// The pointer leads into sources_, so it is valid only until an entry is added or removed.
AudioWorld::Entry* AudioWorld::Find(const AudioSource& source) {
  auto found =
      std::find_if(sources_.begin(), sources_.end(), [&](const Entry& e) { return e.source == &source; });
  return found != sources_.end() ? &*found : nullptr;
}

void AudioWorld::Join(AudioSource& source) {
  if (Find(source) == nullptr) sources_.push_back(Entry{Ref<AudioSource>(&source), nullptr});
}

void AudioWorld::Leave(AudioSource& source) {
  // Erasing the entry also destroys its voice.
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [&](const Entry& e) { return e.source == &source; }),
      sources_.end());
}

void AudioWorld::Join(AudioListener& listener) {
  // Join order decides which listener is heard: a listener that leaves and joins again goes to the
  // back.
  if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
    listeners_.emplace_back(&listener);
  ApplyListener();
}

void AudioWorld::Leave(AudioListener& listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener), listeners_.end());
  ApplyListener();
}

void AudioWorld::StartVoice(AudioSource& source) {
  Entry* entry = Find(source);
  AudioDevice* output = device();
  if (entry == nullptr || output == nullptr || !source.clip_) return;
  const ALuint buffer = output->BufferOf(*source.clip_);
  if (!entry->voice) entry->voice = std::make_unique<AudioVoice>();
  // Gain, pitch, looping and position are set before the start, so the first mixed samples already
  // use them.
  UpdateVoice(source);
  entry->voice->Start(buffer);
}

void AudioWorld::StopVoice(const AudioSource& source) {
  Entry* entry = Find(source);
  // The voice is stopped but kept, and the next StartVoice reuses it.
  if (entry != nullptr && entry->voice) entry->voice->Stop();
}

void AudioWorld::UpdateVoice(const AudioSource& source) {
  Entry* entry = Find(source);
  if (entry == nullptr || !entry->voice) return;
  AudioVoice& voice = *entry->voice;
  voice.SetGain(source.volume_);
  voice.SetPitch(source.pitch_);
  voice.SetLooping(source.loop_);
  voice.SetPlacement(source.rolloffFactor_, source.transform().position());
}

void AudioWorld::ApplyListener() {
  if (device_ == nullptr) return;
  const float volume = AudioListener::volume();
  // A volume of 1.7 gives 1 and -0.2 gives 0. The comparison is false for NaN, so that gives 0 as
  // well.
  alListenerf(AL_GAIN, volume > 0.0f ? std::min(volume, 1.0f) : 0.0f);
  Vector3 position = Vector3::zero();
  Vector3 forward(0.0f, 0.0f, 1.0f);
  Vector3 up(0.0f, 1.0f, 0.0f);
  for (const Ref<AudioListener>& reference : listeners_) {
    const AudioListener* listener = reference.get();
    if (listener == nullptr || !listener->enabled()) continue;
    const Transform& ears = listener->transform();
    position = ears.position();
    forward = ears.forward();
    up = ears.up();
    break;
  }
  const Vector3 at = ToOpenAl(position);
  const Vector3 facing = ToOpenAl(forward);
  const Vector3 top = ToOpenAl(up);
  // OpenAL expects the facing vector followed by the up vector. The default forward (0, 0, 1)
  // arrives as (0, 0, -1).
  const ALfloat orientation[] = {facing.x, facing.y, facing.z, top.x, top.y, top.z};
  alListener3f(AL_POSITION, at.x, at.y, at.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioWorld::AfterLateUpdate() {
  // Must precede the loop, which dereferences every source without a check.
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Entry& e) { return !e.source; }),
                 sources_.end());
  for (Entry& entry : sources_) {
    AudioSource& source = *entry.source;
    // playing_ is the stored flag and isPlaying() the current answer; where they differ the clip
    // has ended. This runs without a voice too, so the flag also clears on a silent machine.
    if (source.playing_ && !source.isPlaying()) {
      source.playing_ = false;
      if (entry.voice) entry.voice->Stop();
    }
    if (entry.voice && source.playing_) {
      entry.voice->SetPlacement(source.rolloffFactor_, source.transform().position());
    }
  }
  ApplyListener();
}

}  // namespace engine::detail
