#pragma once
// The audio part of the engine: the output device, the sources and listeners
// taking part in the scene, and the voices of the sources that play.
//
// The device is opened when a sound first needs it, unless the setting "mute"
// is set to anything but "0" or "false" (the app sets it for --mute and
// --headless); without a device every source keeps its state and plays in
// game time only. Once a frame, after LateUpdate, finished sources stop and
// the ears and the voices follow their transforms.

#include <memory>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine {
class AudioListener;
class AudioSource;
}  // namespace engine

namespace engine::detail {

class AudioDevice;
class AudioVoice;

class AudioWorld final : public Subsystem {
 public:
  AudioWorld();
  ~AudioWorld() override;

  int order() const override { return kAudioOrder; }
  void AfterLateUpdate() override;

  // Null when sound is muted or no device opens.
  AudioDevice* device();
  // Replaces the device (tests use a loopback one); sources keep their
  // state, but what played on the old device is not heard on the new one.
  void UseDevice(std::unique_ptr<AudioDevice> device);

  void Join(AudioSource& source);
  void Leave(AudioSource& source);
  void Join(AudioListener& listener);
  void Leave(AudioListener& listener);

  // The source's voice starts its clip from the beginning (made first if need be).
  void StartVoice(AudioSource& source);
  void StopVoice(const AudioSource& source);
  // Passes the source's current values to its voice, if it has one.
  void UpdateVoice(const AudioSource& source);
  void ApplyListener();

 private:
  struct Entry {
    Ref<AudioSource> source;
    std::unique_ptr<AudioVoice> voice;
  };
  Entry* Find(const AudioSource& source);
  void DropVoices();

  std::unique_ptr<AudioDevice> device_;
  bool deviceTried_ = false;
  std::vector<Entry> sources_;
  std::vector<Ref<AudioListener>> listeners_;
};

}  // namespace engine::detail
