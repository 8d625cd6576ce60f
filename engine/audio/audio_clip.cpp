/*
 * Turns the bytes of a sound file into 16-bit samples, with libsndfile doing the decoding. Decode
 * wraps the bytes in a SoundFile, which opens them through memory callbacks, and checks the header
 * values before it allocates and reads. Create takes finished samples instead and only validates
 * them.
 */
#include "engine/audio/audio_clip.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/core/errors.hpp"

namespace engine {

namespace {

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
  // A reference, not a copy: the string must outlive the SoundFile, as it does within Decode.
  const std::string& bytes;
  sf_count_t position = 0;
};

sf_count_t Length(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
  sf_count_t target = offset;
  if (whence == SEEK_CUR) target += file.position;
  if (whence == SEEK_END) target += size;
  // A target equal to size is allowed and means end of file; a refused seek leaves position
  // unchanged.
  if (target < 0 || target > size) return -1;
  file.position = target;
  return file.position;
}

sf_count_t Read(void* destination, sf_count_t count, void* user) {
  auto& file = *static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(file.bytes.size());
  // Near the end the count falls short: with 10 bytes, position 8 and count 4, only 2 bytes are
  // copied.
  const sf_count_t taken = std::clamp<sf_count_t>(size - file.position, 0, count);
  std::memcpy(destination, file.bytes.data() + file.position, static_cast<std::size_t>(taken));
  file.position += taken;
  return taken;
}

sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

class SoundFile {
 public:
  explicit SoundFile(const std::string& bytes) : memory_{bytes} {
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    // libsndfile keeps the pointer to memory_ for its callbacks, so this object must stay at its
    // address while the file is open. If opening fails, the throw below skips the destructor, and
    // sf_close is not reached with a null handle.
    file_ = sf_open_virtual(&io, SFM_READ, &info_, &memory_);
    if (file_ == nullptr)
      throw FormatError(std::string("not a WAV or Ogg Vorbis sound: ") + sf_strerror(nullptr));
  }
  ~SoundFile() { sf_close(file_); }
  SoundFile(const SoundFile&) = delete;
  SoundFile& operator=(const SoundFile&) = delete;

  const SF_INFO& info() const { return info_; }
  SNDFILE* handle() const { return file_; }

 private:
  MemoryFile memory_;
  SF_INFO info_{};
  SNDFILE* file_ = nullptr;
};

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> data, int channels, int frequency)
    : Object(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::string& bytes, std::string name) {
  SoundFile file(bytes);
  const SF_INFO& info = file.info();
  // The mask drops the encoding and byte-order bits. libsndfile opens many more containers than
  // the three accepted here.
  const int container = info.format & SF_FORMAT_TYPEMASK;
  if (container != SF_FORMAT_WAV && container != SF_FORMAT_WAVEX && container != SF_FORMAT_OGG) {
    throw FormatError("not a WAV or Ogg Vorbis sound");
  }
  if (info.channels < 1 || info.channels > 2) {
    throw FormatError("a sound has one or two channels, this one has " + std::to_string(info.channels));
  }
  if (info.samplerate <= 0) throw FormatError("the sound has no sample rate");
  // Dividing the limit avoids an overflow in frames * channels and keeps the sample count within
  // int: stereo may have at most 1073741823 frames.
  if (info.frames < 0 || info.frames > std::numeric_limits<int>::max() / info.channels) {
    throw FormatError("the sound is too long");
  }
  std::vector<std::int16_t> data(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t read = sf_readf_short(file.handle(), data.data(), info.frames);
  if (read < 0 || sf_error(file.handle()) != SF_ERR_NO_ERROR) {
    throw FormatError(std::string("the sound cannot be decoded: ") + sf_strerror(file.handle()));
  }
  // Fewer frames may arrive than the header announced: if 90 of 100 stereo frames are read, 180
  // values remain.
  data.resize(static_cast<std::size_t>(read * info.channels));
  return std::unique_ptr<AudioClip>(
      new AudioClip(std::move(name), std::move(data), info.channels, info.samplerate));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int frequency) {
  if (channels < 1 || channels > 2) throw ArgumentError("a clip has one or two channels");
  if (frequency <= 0) throw ArgumentError("a clip's frequency must be above 0");
  // The channel check has to come first, since a remainder by 0 is undefined.
  if (samples.size() % static_cast<std::size_t>(channels) != 0) {
    throw ArgumentError("a clip's samples must be whole frames");
  }
  return std::unique_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace engine
