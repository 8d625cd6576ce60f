// The synthesised sounds of the widget kit and of the race: the committed files are exactly what their
// generators write, and each decodes as the quiet mono clip the game expects; the music loops meet in
// silence and the drawing loop, whose pitch the game bends while it plays, runs on into its own start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/audio_clip.hpp"
#include "engine/data/file_bytes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace sound_test {
namespace {

enum class Seam { kNone, kSilent, kContinuous };

struct Expected {
  const char* name;
  float minSeconds;
  float maxSeconds;
  Seam seam;
};

struct Generator {
  const char* script;
  const char* folder;
  std::span<const Expected> sounds;
};

constexpr Expected kWidgetSounds[] = {
    {"click.wav", 0.01f, 0.1f, Seam::kNone},       {"popup_in.wav", 0.05f, 0.4f, Seam::kNone},
    {"popup_out.wav", 0.05f, 0.4f, Seam::kNone},   {"error.wav", 0.1f, 0.6f, Seam::kNone},
    {"music_menu.wav", 2.0f, 8.0f, Seam::kSilent}, {"music_race.wav", 2.0f, 8.0f, Seam::kSilent},
};

constexpr Expected kRaceSounds[] = {
    {"draw_loop.wav", 0.5f, 2.0f, Seam::kContinuous},
    {"draw_start.wav", 0.01f, 0.2f, Seam::kNone},
    {"lap.wav", 0.1f, 1.0f, Seam::kNone},
    {"all_laps.wav", 0.1f, 1.5f, Seam::kNone},
    {"wrong_gate.wav", 0.1f, 1.0f, Seam::kNone},
    {"ready.wav", 0.1f, 1.0f, Seam::kNone},
    {"go.wav", 0.1f, 1.0f, Seam::kNone},
    {"finish.wav", 0.1f, 1.5f, Seam::kNone},
    {"end.wav", 0.1f, 1.5f, Seam::kNone},
    {"result.wav", 0.3f, 2.0f, Seam::kNone},
    {"results_music.wav", 3.0f, 5.0f, Seam::kSilent},
    {"brake.wav", 0.1f, 1.0f, Seam::kNone},
    {"skid.wav", 0.1f, 1.0f, Seam::kNone},
    {"crash_a.wav", 0.05f, 0.5f, Seam::kNone},
    {"crash_b.wav", 0.05f, 0.5f, Seam::kNone},
};

constexpr Generator kGenerators[] = {
    {"tools/soundgen/widget_sounds.py", "assets/sounds/", kWidgetSounds},
    {"tools/soundgen/race_sounds.py", "assets/sounds/race/", kRaceSounds},
};

TEST(SoundAssets, TheCommittedSoundsAreWhatTheGeneratorsWrite) {
  for (const Generator& generator : kGenerators) {
    SCOPED_TRACE(generator.script);
    testing_support::TempDir folder;
    const auto result =
        testing_support::RunProgram("/usr/bin/python3", {generator.script, folder.path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    for (const Expected& sound : generator.sounds) {
      SCOPED_TRACE(sound.name);
      EXPECT_EQ(engine::detail::ReadFileBytes(folder.path() / sound.name),
                engine::detail::ReadFileBytes(std::string(generator.folder) + sound.name))
          << "run " << generator.script << " and commit its output";
    }
  }
}

TEST(SoundAssets, EachSoundIsAShortQuietMonoClipAndTheLoopsJoinCleanly) {
  for (const Generator& generator : kGenerators) {
    for (const Expected& sound : generator.sounds) {
      SCOPED_TRACE(sound.name);
      const auto clip = engine::AudioClip::Decode(
          engine::detail::ReadFileBytes(std::string(generator.folder) + sound.name), sound.name);
      EXPECT_EQ(clip->channels(), 1);
      EXPECT_EQ(clip->frequency(), 22050);
      EXPECT_GE(clip->length(), sound.minSeconds);
      EXPECT_LE(clip->length(), sound.maxSeconds);
      const auto& data = clip->data();
      const auto loudest = [](auto a, auto b) { return std::abs(a) < std::abs(b); };
      const int peak = std::abs(*std::max_element(data.begin(), data.end(), loudest));
      EXPECT_GT(peak, 1000) << "audible";
      EXPECT_LT(peak, sound.seam == Seam::kNone ? 20000 : 8000) << "quiet, the loops quieter still";
      if (sound.seam == Seam::kSilent) {
        EXPECT_LE(std::abs(data.front()), 50);
        EXPECT_LE(std::abs(data.back()), 50);
      }
      if (sound.seam == Seam::kContinuous) {
        // The step from the last sample back to the first is no larger than the steps inside the clip.
        int largestStep = 0;
        for (std::size_t i = 1; i < data.size(); ++i)
          largestStep = std::max(largestStep, std::abs(data[i] - data[i - 1]));
        EXPECT_LE(std::abs(data.front() - data.back()), largestStep);
      }
    }
  }
}

}  // namespace
}  // namespace sound_test
