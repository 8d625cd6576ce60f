/*
 * Turns the settings of a run into command line arguments, runs the program to its end and decodes
 * the picture it wrote.
 */
#include "tests/support/screenshot.hpp"

#include <fstream>
#include <stdexcept>

#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace testing_support {

ScreenPicture Screenshot(const ScreenshotRun& run) {
  // The folder has to last until the picture is decoded, as the screenshot, the store and the
  // script may lie in it. The result holds decoded pixels and outlives it.
  const TempDir folder;
  const std::string file = run.file.empty() ? folder.File("screenshot.png") : run.file;
  std::vector<std::string> arguments{"--screenshot",
                                     file,
                                     "--screenshot-frame",
                                     std::to_string(run.frame),
                                     "--prefs",
                                     run.prefs.empty() ? folder.File("prefs.sqlite") : run.prefs};
  if (run.scale != 0) arguments.insert(arguments.end(), {"--scale", std::to_string(run.scale)});
  if (!run.script.empty()) {
    // The unnamed stream closes at the end of this statement, so the script is written out before
    // the program starts.
    std::ofstream(folder.File("input.txt")) << run.script;
    arguments.insert(arguments.end(), {"--input", folder.File("input.txt")});
  }
  if (run.mute) arguments.push_back("--mute");
  arguments.insert(arguments.end(), run.more.begin(), run.more.end());
  const ProgramResult result = RunProgram(BuildPath("app/slipmark").string(), arguments);
  if (result.exitCode != 0) throw std::runtime_error("the run for " + file + " failed: " + result.output);
  return ScreenPicture(file);
}

}  // namespace testing_support
