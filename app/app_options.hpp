#pragma once
// The command line of the slipmark executable.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

struct OptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct AppOptions {
  bool headless = false;
  bool help = false;
  std::string scene;                // empty: the first scene of the registry
  std::optional<long long> frames;  // stop after this many frames
  std::optional<double> seconds;    // stop once this much game time has passed
  std::string inputScript;
  std::string prefsFile;  // empty: the user's data folder
  std::string dataPath;   // empty: the archive next to the executable
  std::uint32_t seed = 0;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string logFile;
  int scale = 2;                  // window pixels per logical pixel
  std::string screenshot;         // non-empty: render offscreen, write this PNG and stop
  long long screenshotFrame = 1;  // the frame (from 1) the screenshot shows
  bool mute = false;
};

// Throws OptionError with a one-line reason. A --set key is taken as it is:
// the run refuses one that is no setting.
AppOptions ParseOptions(const std::vector<std::string>& arguments);

extern const char* const kUsage;
// kUsage, then a line for every option and every setting.
std::string HelpText();
