// Decoding sound files into clips, directly and as scene assets.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/settings.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_error.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/file_bytes.hpp"

namespace audio_test {
namespace {

using engine::AudioClip;

struct WavCase {
  int channels;
  int frequency;
  // A frame holds one sample for each channel, so 441 stereo frames are 882 values.
  int frames;
  // Seconds, frames / frequency: 4000 / 8000 = 0.5 and 441 / 44100 = 0.01.
  float length;
};

class WavDecoding : public testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, KeepsEverySampleAndTheLength) {
  const WavCase c = GetParam();
  std::vector<std::int16_t> samples;
  // Neighbouring samples differ, so a lost or swapped one shows. The long mono case leaves the
  // 16-bit range at i = 1427 (32799) and wraps round to -32737, which brings in values near both
  // limits.
  for (int i = 0; i < c.frames * c.channels; ++i)
    samples.push_back(static_cast<std::int16_t>(i * 37 - 20000));
  const auto clip = AudioClip::Decode(WavBytes(samples, c.channels, c.frequency), "beep");
  EXPECT_EQ(clip->name(), "beep");
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.frequency);
  // samples() counts frames, not values; data() below holds frames * channels values.
  EXPECT_EQ(clip->samples(), c.frames);
  EXPECT_FLOAT_EQ(clip->length(), c.length);
  EXPECT_EQ(clip->data(), samples);
}

// The last layout has no frames at all: it must decode to an empty clip of length 0, not fail.
INSTANTIATE_TEST_SUITE_P(Layouts, WavDecoding,
                         testing::Values(WavCase{1, 8000, 4000, 0.5f}, WavCase{2, 44100, 441, 0.01f},
                                         WavCase{1, 22050, 0, 0.0f}));

TEST(AudioClipDecoding, ReadsOggVorbis) {
  const auto clip = AudioClip::Decode(OggBytes(Tone(11025, 22050, 440.0f), 1, 22050), "tone");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 22050);
  // The encoder may shift the end a little: 0.01 s is about 220 of the 11025 samples.
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  // Lossy, but still the tone: its loudest sample is near the one written.
  int loudest = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t sample : clip->data()) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  EXPECT_NEAR(loudest, 12000, 1500);
}

TEST(AudioClipDecoding, RefusesWhatIsNotAMonoOrStereoSound) {
  EXPECT_THROW(AudioClip::Decode("not a sound at all", "x"), engine::FormatError);
  // Well formed, but with three channels.
  EXPECT_THROW(AudioClip::Decode(WavBytes(Constant(10, 3, 0), 3, 8000), "x"), engine::FormatError);
  const std::string wav = WavBytes(Constant(100, 1, 0), 1, 8000);
  // Twenty bytes are fewer than the 44 of a plain PCM WAV header, so the file stops before any
  // sound.
  EXPECT_THROW(AudioClip::Decode(wav.substr(0, 20), "x"), engine::FormatError);
}

TEST(AudioClipCreation, ChecksItsLayout) {
  const auto clip = AudioClip::Create("made", Constant(50, 2, 7), 2, 100);
  // 50 stereo frames at 100 Hz: the 100 values count as 50 / 100 = 0.5 s.
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  // Three values do not divide into stereo frames.
  EXPECT_THROW(AudioClip::Create("x", Constant(3, 1, 0), 2, 100), engine::ArgumentError);
  EXPECT_THROW(AudioClip::Create("x", Constant(3, 1, 0), 1, 0), engine::ArgumentError);
  EXPECT_THROW(AudioClip::Create("x", Constant(3, 1, 0), 4, 100), engine::ArgumentError);
}

class AudioClipAssets : public testing_support::EngineTest {
 protected:
  // The audio types must be registered before a scene can name an AudioSource, and muting keeps
  // the test from opening a sound device.
  AudioClipAssets() {
    engine::RegisterAudioTypes();
    engine::Settings::Set("mute", "1");
  }
  // Settings outlive the fixture, so "mute" would otherwise carry over into later tests of the
  // same process.
  ~AudioClipAssets() override { engine::Settings::Clear(); }
};

TEST_F(AudioClipAssets, SceneFieldsNameClipsByPathAndTheClipIsNamedAfterItsFile) {
  WriteData("sounds/door bell.wav", WavBytes(Constant(2205, 1, 0), 1, 22050));
  WriteData("sounds/wind.ogg", OggBytes(Tone(22050, 22050, 200.0f), 1, 22050));
  WriteScene("s", R"({"objects": [
    {"id": "a", "components": [{"type": "AudioSource",
                                "fields": {"clip": {"asset": "sounds/door bell.wav"}}}]},
    {"id": "b", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/wind.ogg"}}}]}
  ]})");
  Load("s");
  // The objects have an id but no name, and Find gets them by that id.
  const AudioClip* bell = engine::GameObject::Find("a")->GetComponent<engine::AudioSource>()->clip();
  const AudioClip* wind = engine::GameObject::Find("b")->GetComponent<engine::AudioSource>()->clip();
  ASSERT_NE(bell, nullptr);
  ASSERT_NE(wind, nullptr);
  // The name drops the folder and the extension but keeps the space.
  EXPECT_EQ(bell->name(), "door bell");
  EXPECT_FLOAT_EQ(bell->length(), 0.1f);
  EXPECT_EQ(wind->name(), "wind");
  EXPECT_NEAR(wind->length(), 1.0f, 0.01f);
}

TEST_F(AudioClipAssets, ADamagedSoundFailsTheSceneNamingTheFile) {
  // Starts as a WAV file does, but ends before any chunk of format or samples.
  WriteData("sounds/bad.wav", "RIFF....WAVE");
  WriteScene("s", R"({"objects": [
    {"id": "a", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/bad.wav"}}}]}
  ]})");
  // Decode by itself throws FormatError; during a scene load the failure arrives as a SceneError,
  // whose text must include the asset's path.
  try {
    Load("s");
    FAIL() << "the scene loaded";
  } catch (const engine::SceneError& error) {
    EXPECT_NE(std::string(error.what()).find("sounds/bad.wav"), std::string::npos) << error.what();
  }
}

TEST(DemoSound, IsAShortQuietLoop) {
  const std::string bytes = testing_support::FileBytes("assets/sounds/demo_loop.wav");
  ASSERT_FALSE(bytes.empty());
  EXPECT_LE(bytes.size(), 100u * 1024u);
  const auto clip = AudioClip::Decode(bytes, "demo_loop");
  EXPECT_GT(clip->length(), 0.5f);
  int loudest = 0;
  for (std::int16_t sample : clip->data()) loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  // The lower bound rules out a file that is silent or nearly so.
  EXPECT_GT(loudest, 1000);
  EXPECT_LT(loudest, 16384);  // at most half of full scale
  // It loops without a click: the end leads back into the start.
  EXPECT_LT(std::abs(clip->data().back() - clip->data().front()), 2000);
}

}  // namespace
}  // namespace audio_test
