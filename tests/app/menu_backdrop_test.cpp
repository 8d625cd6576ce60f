// The menu's backdrop as the program shows it, rendered offscreen: a second apart the movie behind the
// title has moved and the car on its plinth has turned, and nothing else on the screen has changed; at
// the lowest quality the still stands in for the movie and stays. The behaviours' trace lines reach
// the log only when the trace setting asks for them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/file_bytes.hpp"
#include "engine/render/image_codec.hpp"
#include "tests/support/file_bytes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::detail::DecodedImage;

// Picture pixels at scale 1, origin at the top left. The movie's quad is 6.4 x 3.2 units at (0, 3.35)
// in Menu.json, 32 pixels a unit; the turntable's box holds the plinth and car at any turn.
struct Box {
  int x0, y0, x1, y1;
  bool Holds(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  int area() const { return (x1 - x0) * (y1 - y0); }
};
constexpr Box kMovie{138, 2, 342, 104};
constexpr Box kTurntable{328, 116, 472, 191};
// The strip of the movie above the title, where nothing but the movie moves.
constexpr Box kAboveTitle{142, 4, 338, 20};
// The materials of the movie and its still darken the picture to this share.
constexpr double kMovieShade = 0.7;

DecodedImage Shoot(int frame, const std::string& quality) {
  const testing_support::TempDir folder;
  const std::string file = folder.File("menu.png");
  const auto run = testing_support::RunProgram(
      testing_support::BuildPath("app/slipmark").string(),
      {"--screenshot", file, "--screenshot-frame", std::to_string(frame), "--scale", "1", "--prefs",
       folder.File("prefs.sqlite"), "--set", "quality=" + quality});
  if (run.exitCode != 0) throw std::runtime_error("the menu run failed: " + run.output);
  return engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
}

// Decoded pictures keep their bottom row first.
std::size_t At(const DecodedImage& image, int x, int y) {
  return (static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4;
}

bool Differs(const DecodedImage& a, const DecodedImage& b, int x, int y) {
  const std::size_t at = At(a, x, y);
  return a.rgba[at] != b.rgba[at] || a.rgba[at + 1] != b.rgba[at + 1] || a.rgba[at + 2] != b.rgba[at + 2];
}

int ChangedIn(const DecodedImage& a, const DecodedImage& b, const Box& box) {
  int changed = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) changed += Differs(a, b, x, y) ? 1 : 0;
  }
  return changed;
}

// The mean of the red, green and blue channels over the box.
double Brightness(const DecodedImage& image, const Box& box, double scale = 1.0, int dx = 0, int dy = 0) {
  double sum = 0.0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const int sx = static_cast<int>((x - dx) * scale);
      const int sy = static_cast<int>((y - dy) * scale);
      const std::size_t at = At(image, sx, sy);
      sum += image.rgba[at] + image.rgba[at + 1] + image.rgba[at + 2];
    }
  }
  return sum / (3.0 * box.area());
}

TEST(MenuBackdrop, ASecondLaterOnlyTheMovieAndTheTurntableHaveChanged) {
  const DecodedImage first = Shoot(60, "3");
  const DecodedImage later = Shoot(120, "3");
  ASSERT_EQ(first.width, 480);
  EXPECT_GT(ChangedIn(first, later, kMovie), kMovie.area() / 2);
  EXPECT_GT(ChangedIn(first, later, kTurntable), 200);
  int changedElsewhere = 0;
  for (int y = 0; y < first.height; ++y) {
    for (int x = 0; x < first.width; ++x) {
      if (!kMovie.Holds(x, y) && !kTurntable.Holds(x, y) && Differs(first, later, x, y)) ++changedElsewhere;
    }
  }
  EXPECT_EQ(changedElsewhere, 0);
}

TEST(MenuBackdrop, AtTheLowestQualityTheStillStandsInAndStays) {
  const DecodedImage first = Shoot(60, "0");
  const DecodedImage later = Shoot(120, "0");
  EXPECT_EQ(ChangedIn(first, later, kAboveTitle), 0);
  EXPECT_GT(ChangedIn(first, Shoot(60, "3"), kAboveTitle), kAboveTitle.area() / 4);

  const std::string stillFile = "assets/textures/menu/backdrop_still.png";
  const DecodedImage still = engine::detail::DecodeImage(engine::detail::ReadFileBytes(stillFile), stillFile);
  const double stillPerPixel = static_cast<double>(still.width) / (kMovie.x1 - kMovie.x0);
  EXPECT_NEAR(Brightness(first, kAboveTitle),
              kMovieShade * Brightness(still, kAboveTitle, stillPerPixel, kMovie.x0, kMovie.y0), 6.0);
}

std::string RunMenuLog(const std::vector<std::string>& settings, std::string* output) {
  const testing_support::TempDir folder;
  std::vector<std::string> arguments = {"--headless", "--seconds", "0.5", "--prefs", folder.File("prefs.sqlite"),
                                        "--log", folder.File("run.log")};
  for (const std::string& setting : settings) {
    arguments.push_back("--set");
    arguments.push_back(setting);
  }
  const auto run = testing_support::RunProgram(testing_support::BuildPath("app/slipmark").string(), arguments);
  if (run.exitCode != 0) throw std::runtime_error("the menu run failed: " + run.output);
  *output = run.output;
  return testing_support::FileBytes(folder.File("run.log"));
}

TEST(MenuBackdrop, TraceLinesReachTheLogOnlyWhenAskedFor) {
  std::string output;
  const std::string traced = RunMenuLog({"trace=1"}, &output);
  EXPECT_NE(traced.find("trace: ScalePulse: scale updated"), std::string::npos);
  EXPECT_NE(traced.find("trace: AlignToTarget: aligned to the camera"), std::string::npos);
  EXPECT_EQ(output.find("trace:"), std::string::npos) << output;
  EXPECT_EQ(RunMenuLog({}, &output).find("trace:"), std::string::npos);
  EXPECT_EQ(RunMenuLog({"trace=0"}, &output).find("trace:"), std::string::npos);
}

}  // namespace
