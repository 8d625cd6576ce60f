#pragma once
// Sound files made on the fly, so each test states the sound it plays.

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

// A canonical 16-bit PCM WAV file.
std::string WavBytes(const std::vector<std::int16_t>& samples, int channels, int frequency);
// An Ogg Vorbis file, encoded by libsndfile.
std::string OggBytes(const std::vector<std::int16_t>& samples, int channels, int frequency);
// frames x channels copies of one value.
std::vector<std::int16_t> Constant(int frames, int channels, std::int16_t value);
// A sine tone of that many frames, mono.
std::vector<std::int16_t> Tone(int frames, int frequency, float hertz);

}  // namespace audio_test
