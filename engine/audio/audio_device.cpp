/*
 * Opens an OpenAL device, gives it a current context and keeps one uploaded buffer per clip until
 * the device closes. Both open functions wrap the raw handle in an AudioDevice first and then call
 * MakeContext, so any later failure closes the handle through the destructor. OpenDefault answers
 * failure with a warning and null, OpenLoopback with an exception. BufferOf works on the current
 * context, so it depends on MakeContext having succeeded.
 */
#include "engine/audio/audio_device.hpp"

#include <AL/alext.h>

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_library_log.hpp"
#include "engine/core/debug.hpp"

namespace engine::detail {

AudioDevice::AudioDevice(ALCdevice* device, bool loopback) : device_(device), loopback_(loopback) {}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
  QuietenAudioLibraries();
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    Debug::LogWarning("audio: no output device could be opened; sounds are silent");
    return nullptr;
  }
  std::unique_ptr<AudioDevice> opened(new AudioDevice(device, false));
  opened->MakeContext(nullptr);
  if (opened->context_ == nullptr) {
    Debug::LogWarning("audio: the output device has no usable context; sounds are silent");
    return nullptr;
  }
  return opened;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int frequency) {
  QuietenAudioLibraries();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
    throw std::runtime_error("audio: OpenAL has no loopback device");
  }
  // Looked up by name because it is an extension function; the device argument is null since no
  // device exists yet.
  auto openLoopback =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
  if (device == nullptr) throw std::runtime_error("audio: the loopback device could not be opened");
  std::unique_ptr<AudioDevice> opened(new AudioDevice(device, true));
  // Key and value pairs ended by a 0. Stereo floats must match the two floats per frame that
  // Render allocates.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_FLOAT_SOFT,
                               ALC_FREQUENCY,
                               frequency,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  opened->MakeContext(attributes);
  if (opened->context_ == nullptr) throw std::runtime_error("audio: the loopback device has no context");
  return opened;
}

void AudioDevice::MakeContext(const ALCint* attributes) {
  context_ = alcCreateContext(device_, attributes);
  if (context_ == nullptr) return;
  // The al calls below act on the current context, so this has to come first.
  alcMakeContextCurrent(context_);
  // Sources carry no velocity, so no Doppler shift; distances attenuate by the
  // inverse-distance-clamped model (reference distance 1, per-source rolloff).
  alDopplerFactor(0.0f);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

AudioDevice::~AudioDevice() {
  if (context_ != nullptr) {
    // Buffers go while the context still exists, then the context, then the device. Entries of 0
    // are harmless, as OpenAL ignores deletion of buffer 0.
    for (const auto& entry : buffers_) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  alcCloseDevice(device_);
}

ALuint AudioDevice::BufferOf(const AudioClip& clip) {
  auto known = std::find_if(buffers_.begin(), buffers_.end(),
                            [&](const auto& entry) { return entry.first == clip.id(); });
  if (known != buffers_.end()) return known->second;
  // Clears an error left by earlier calls, so the check below reports only this upload.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const auto& data = clip.data();
  // The size is in bytes: 100 stereo frames are 200 values, so 400 bytes.
  alBufferData(buffer, clip.channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(data[0])), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    Debug::LogWarning("audio: the clip '" + clip.name() + "' cannot be played on this device");
    if (buffer != 0) alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  // A failure is stored as 0 too, so a bad clip warns once and is not uploaded again on the next
  // play.
  buffers_.emplace_back(clip.id(), buffer);
  return buffer;
}

std::vector<float> AudioDevice::Render(int frames) {
  if (!loopback_) throw std::logic_error("audio: only a loopback device renders on request");
  // Two floats per frame, so 512 frames give 1024 values. A negative count becomes 0 here instead
  // of wrapping to a huge size.
  std::vector<float> samples(static_cast<std::size_t>(std::max(frames, 0)) * 2);
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
  render(device_, samples.data(), frames);
  return samples;
}

}  // namespace engine::detail
