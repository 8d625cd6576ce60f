// The widget kit's synthesised sounds: the committed files are exactly what the generator writes, and each
// decodes as the quiet mono clip the game expects, the music loops silent at their seams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/data/file_bytes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace sound_test {
namespace {

// The two bounds are inclusive lengths in seconds. The loop flag does more than label the music:
// it picks the lower peak limit and turns on the check of the first and last samples.
struct Expected {
  const char* name;
  float minSeconds;
  float maxSeconds;
  bool loop;
};

// Both tests walk this table, so a new sound gets no check until it has a row here. The name is
// joined to both the generator's output folder and assets/sounds/.
constexpr Expected kSounds[] = {
    {"click.wav", 0.01f, 0.1f, false},     {"popup_in.wav", 0.05f, 0.4f, false},
    {"popup_out.wav", 0.05f, 0.4f, false}, {"error.wav", 0.1f, 0.6f, false},
    {"music_menu.wav", 2.0f, 8.0f, true},  {"music_race.wav", 2.0f, 8.0f, true},
};

TEST(SoundAssets, TheCommittedSoundsAreWhatTheGeneratorWrites) {
  testing_support::TempDir folder;
  // The generator is given a temporary folder, so the committed files stay as they are for the
  // comparison. Its script path is relative, so the test has to start in the folder that holds
  // tools/ and assets/.
  const auto result = testing_support::RunProgram(
      "/usr/bin/python3", {"tools/soundgen/widget_sounds.py", folder.path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  for (const Expected& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    EXPECT_EQ(engine::detail::ReadFileBytes(folder.path() / sound.name),
              engine::detail::ReadFileBytes(std::string("assets/sounds/") + sound.name))
        << "run tools/soundgen/widget_sounds.py and commit its output";
  }
}

TEST(SoundAssets, EachSoundIsAShortQuietMonoClipAndTheLoopsMeetInSilence) {
  for (const Expected& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    const auto clip = engine::AudioClip::Decode(
        engine::detail::ReadFileBytes(std::string("assets/sounds/") + sound.name), sound.name);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_GE(clip->length(), sound.minSeconds);
    EXPECT_LE(clip->length(), sound.maxSeconds);
    const auto& data = clip->data();
    // The comparison is by magnitude, so a deep trough counts as much as a crest. For samples 300,
    // -9000 and 8000 it picks -9000, and the outer abs makes the peak 9000.
    const int peak = std::abs(*std::max_element(data.begin(), data.end(),
                                                [](auto a, auto b) { return std::abs(a) < std::abs(b); }));
    EXPECT_GT(peak, 1000) << "audible";
    EXPECT_LT(peak, sound.loop ? 8000 : 20000) << "quiet, the music quieter still";
    if (sound.loop) {
      // When the clip loops, the last sample is followed by the first. With each within 50 of
      // zero, the jump at the seam is at most 100.
      EXPECT_LE(std::abs(data.front()), 50);
      EXPECT_LE(std::abs(data.back()), 50);
    }
  }
}

}  // namespace
}  // namespace sound_test
