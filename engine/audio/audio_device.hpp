#pragma once
// An OpenAL Soft output with its context, which is current while the device
// is open, and the sound buffers uploaded to it, one per clip. Either the
// system's output or a loopback device that mixes only when asked (tests read
// its samples).

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object_table.hpp"

namespace engine {
class AudioClip;
}

namespace engine::detail {

class AudioDevice {
 public:
  // The default output (OpenAL Soft honours ALSOFT_DRIVERS, so "null" gives a
  // silent one); null, with the reason logged, when none opens.
  static std::unique_ptr<AudioDevice> OpenDefault();
  // Float stereo at that rate, mixed by Render. Throws std::runtime_error when
  // OpenAL Soft has no loopback support.
  static std::unique_ptr<AudioDevice> OpenLoopback(int frequency);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The clip's buffer, uploaded on first use; 0 when it cannot be made.
  ALuint BufferOf(const AudioClip& clip);

  bool loopback() const { return loopback_; }
  // Loopback only: mixes the next frames and returns them, left and right
  // interleaved.
  std::vector<float> Render(int frames);

 private:
  AudioDevice(ALCdevice* device, bool loopback);
  void MakeContext(const ALCint* attributes);

  ALCdevice* device_;
  ALCcontext* context_ = nullptr;
  bool loopback_;
  std::vector<std::pair<ObjectId, ALuint>> buffers_;
};

}  // namespace engine::detail
