// Every test program, and every program a test starts, knows its build tree
// and runs with OpenAL's null driver (no sound device is opened) and without
// the user's settings file. Set here, before main, so that it holds however
// the program is run.

#include <cstdlib>

namespace {

const bool kEnvironmentSet = [] {
  setenv("SLIPMARK_BUILD_DIR", SLIPMARK_TEST_BUILD_DIR, 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("XDG_CONFIG_HOME", SLIPMARK_TEST_BUILD_DIR "/no-config", 1);
  return true;
}();

}  // namespace
