#pragma once
// Decoded sound: 16-bit samples, mono or stereo, interleaved. Clips are
// assets (sounds/*.wav, sounds/*.ogg), decoded once when first named and kept
// for the whole run; the device uploads a clip the first time it is played.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"

namespace engine {

class AudioClip final : public Object {
 public:
  // Decodes a WAV or Ogg Vorbis file. Throws FormatError for bytes that are
  // neither, and for more than two channels.
  static std::unique_ptr<AudioClip> Decode(const std::string& bytes, std::string name);
  // A clip from samples made by code; samples holds frames x channels values.
  // Throws ArgumentError for a channel count other than 1 or 2, a frequency
  // of 0 or less, or samples that are not whole frames.
  static std::unique_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                           int frequency);

  // Seconds of sound at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(samples()) / frequency_); }
  // Sample frames per channel.
  int samples() const { return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_)); }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  const std::vector<std::int16_t>& data() const { return data_; }

 private:
  AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency);

  std::vector<std::int16_t> data_;
  int channels_;
  int frequency_;
};

}  // namespace engine
