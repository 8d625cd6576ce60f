/*
 * Makes 16-bit sample lists and wraps them as complete sound files held in a string. The WAV is
 * put together field by field in memory, while the Ogg is encoded by libsndfile into a temporary
 * folder and read back. Samples of several channels are interleaved, so sizes depend on the
 * channel count passed along with them.
 */
#include "tests/engine/audio/sound_bytes.hpp"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>

#include "tests/support/file_bytes.hpp"
#include "tests/support/temp_dir.hpp"

namespace audio_test {

namespace {

// Takes the lowest byte first by shifting, so the host's byte order does not matter: 0x1234 in 2
// bytes gives 0x34, 0x12.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

std::string WavBytes(const std::vector<std::int16_t>& samples, int channels, int frequency) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36.
  PutLittleEndian(out, 36 + dataSize, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, static_cast<std::uint32_t>(channels), 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(frequency), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLittleEndian(out, 16, 2);
  out += "data";
  PutLittleEndian(out, dataSize, 4);
  for (std::int16_t sample : samples) PutLittleEndian(out, static_cast<std::uint16_t>(sample), 2);
  return out;
}

std::string OggBytes(const std::vector<std::int16_t>& samples, int channels, int frequency) {
  testing_support::TempDir folder;
  const std::string path = folder.File("sound.ogg");
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = frequency;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr)
    throw std::runtime_error(std::string("cannot write Ogg Vorbis: ") + sf_strerror(nullptr));
  // libsndfile counts frames here, not samples: 200 stereo samples are 100 frames.
  sf_writef_short(file, samples.data(),
                  static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
  // Closing finishes the file, so it must come before the bytes are read.
  sf_close(file);
  return testing_support::FileBytes(path);
}

std::vector<std::int16_t> Constant(int frames, int channels, std::int16_t value) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(frames * channels), value);
}

std::vector<std::int16_t> Tone(int frames, int frequency, float hertz) {
  std::vector<std::int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    const double phase = 2.0 * 3.14159265358979 * hertz * i / frequency;
    // At 8000 Hz, a 1000 Hz tone peaks at frame 2 with 12000.
    samples.push_back(static_cast<std::int16_t>(std::lround(12000.0 * std::sin(phase))));
  }
  return samples;
}

}  // namespace audio_test
