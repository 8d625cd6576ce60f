// The demo scene as a player sees it, rendered offscreen and read back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/file_bytes.hpp"
#include "engine/math/color.hpp"
#include "engine/render/image_codec.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::Color;
using testing_support::RunProgram;

class Screenshot : public ::testing::Test {
 protected:
  // Renders the demo scene at the default scale (960 x 640) and reads the frame.
  void Take(int frame, const std::vector<std::string>& more = {}) {
    const std::string file = folder.File("shot.png");
    std::vector<std::string> arguments{"--scene",
                                       "demo",
                                       "--screenshot",
                                       file,
                                       "--screenshot-frame",
                                       std::to_string(frame),
                                       "--prefs",
                                       folder.File("prefs.sqlite"),
                                       "--mute"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const auto run = RunProgram(testing_support::BuildPath("app/slipmark").string(), arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    image = engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
    ASSERT_EQ(image.width, 960);
    ASSERT_EQ(image.height, 640);
  }
  // x from the left, y from the top, as an image viewer shows them.
  Color At(int x, int y) const {
    const std::size_t at =
        (static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
         static_cast<std::size_t>(x)) *
        4;
    return Color(image.rgba[at] / 255.0f, image.rgba[at + 1] / 255.0f, image.rgba[at + 2] / 255.0f);
  }
  static bool Near(Color actual, Color expected) {
    return std::fabs(actual.r - expected.r) < 0.02f && std::fabs(actual.g - expected.g) < 0.02f &&
           std::fabs(actual.b - expected.b) < 0.02f;
  }
  // The mean x of the pixels in the rows y0..y1 that show the sliding quad's blue.
  double QuadCentreX(int y0, int y1) const {
    double sum = 0.0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (Near(At(x, y), Color(0.1f, 0.3f, 0.9f))) {
          sum += x;
          ++count;
        }
      }
    }
    return count > 0 ? sum / count : -1.0;
  }

  testing_support::TempDir folder;
  engine::detail::DecodedImage image;
};

TEST_F(Screenshot, ShowsTheGroundTheCubeTheTitleAndTheButton) {
  Take(1);
  const Color sky(0.55f, 0.7f, 0.9f);
  EXPECT_TRUE(Near(At(480, 200), sky));
  const Color ground = At(480, 600);
  // The two greens of the ground's checks, or a blend of them where the texture is filtered.
  EXPECT_GE(ground.g, 120 / 255.0f - 0.02f);
  EXPECT_LE(ground.g, 150 / 255.0f + 0.02f);
  EXPECT_NEAR(ground.r, ground.b, 0.02f);
  EXPECT_GT(ground.g - ground.r, 0.3f);
  EXPECT_TRUE(Near(At(640, 330), Color(0.85f, 0.15f, 0.1f))) << "the cube";
  // The skin's button background, 95 % opaque over the sky.
  EXPECT_TRUE(Near(At(40, 30), Color::Lerp(sky, Color(0.15f, 0.2f, 0.45f), 0.95f)))
      << "the button's background";
  int white = 0;
  for (int y = 95; y < 150; ++y) {
    for (int x = 360; x < 600; ++x) white += Near(At(x, y), Color::white()) ? 1 : 0;
  }
  EXPECT_GT(white, 1000) << "the title's letters";
  EXPECT_TRUE(Near(At(300, 120), sky)) << "nothing beside the title";
}

TEST_F(Screenshot, AScriptedClickOnTheButtonRecoloursTheCube) {
  // The button covers GUI pixels (10, 10) to (130, 42): pointer y 278 to 310.
  std::ofstream(folder.File("click.txt")) << "0.01 down 70 294\n0.02 up 70 294\n";
  Take(3, {"--input", folder.File("click.txt")});
  EXPECT_TRUE(Near(At(640, 330), Color(0.95f, 0.8f, 0.1f)));
}

// The quad's clip (clips/demo_slide.json) moves it from x = -1.5 at 0 s to 1.5
// at 2 s: 1.5 world units are 128 pixels at its distance from the camera.
TEST_F(Screenshot, TheSlidingQuadStartsOnTheLeftAndIsInTheMiddleAfterOneSecond) {
  Take(1);
  EXPECT_NEAR(QuadCentreX(230, 290), 480.0 - 128.0 * (1.0 - 1.0 / 60.0), 3.0);
  Take(60);
  EXPECT_NEAR(QuadCentreX(230, 290), 480.0, 3.0);
}

}  // namespace

// Every offscreen frame must be drawn and let go: a run of 3,000 frames ends
// holding what a run of 300 holds.
TEST(OffscreenRun, HoldsNoMoreMemoryAfterThousandsOfFrames) {
  testing_support::TempDir folder;
  const std::string inheritedSanitizerOptions = std::string("ASAN_OPTIONS=") + std::getenv("ASAN_OPTIONS");
  const auto peakAfter = [&](int frames) {
    const auto run = RunProgram(testing_support::BuildPath("app/slipmark").string(),
                                {"--scene", "Quarry", "--screenshot", folder.File("shot.png"),
                                 "--screenshot-frame", std::to_string(frames), "--prefs",
                                 folder.File("prefs.sqlite")},
                                // The sanitizer's quarantine of freed memory would grow the figure by itself,
                                // and so would the software renderer's thread pool and the extra heaps its
                                // threads take on a busy machine: one render thread, one heap. The test
                                // environment's sanitizer options stay in force.
                                {inheritedSanitizerOptions + ":quarantine_size_mb=0", "MALLOC_ARENA_MAX=1",
                                 "LP_NUM_THREADS=1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.peakResidentKilobytes;
  };
  const long after300 = peakAfter(300);
  const long after3000 = peakAfter(3000);
  EXPECT_LT(after3000 - after300, 4 * 1024) << after300 << " KB after 300 frames, " << after3000 << " after 3000";
}
