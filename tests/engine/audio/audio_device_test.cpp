// The system's sound output as a machine without a sound card meets it.

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace {

// ALSA_CARD names a card that no machine has, so no real device is opened,
// and ALSA and OpenAL Soft go through their whole search for one.
TEST(DefaultAudioDevice, WithoutASoundCardPrintsOnlyTheEnginesWarning) {
  const auto run =
      testing_support::RunProgram(SLIPMARK_AUDIO_PROBE, {}, {"ALSOFT_DRIVERS=alsa", "ALSA_CARD=NoSuchCard"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "[0] warning: audio: no output device could be opened; sounds are silent\n");
}

}  // namespace
