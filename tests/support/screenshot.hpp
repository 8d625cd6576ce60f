#pragma once
// The game's program run offscreen up to a frame, and the picture of that frame read back.

#include <string>
#include <vector>

#include "tests/support/screen_picture.hpp"

namespace testing_support {

struct ScreenshotRun {
  // The frame the picture is taken at.
  int frame = 0;
  // Where the picture is kept; a file of the run's own folder, gone afterwards, when empty.
  std::string file;
  // Picture pixels per pointer pixel; the program's own when 0.
  int scale = 0;
  // The store the run keeps its data in; one of the run's own when empty.
  std::string prefs;
  // The input script's events; none when empty.
  std::string script;
  bool mute = true;
  // Any further arguments, such as --scene or --set.
  std::vector<std::string> more;
};

// Throws, with what the program wrote, when it fails.
ScreenPicture Screenshot(const ScreenshotRun& run);

}  // namespace testing_support
