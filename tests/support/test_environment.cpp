// Every test program, and every program a test starts, knows its build tree
// and runs with OpenAL's null driver (no sound device is opened) and without
// the user's settings file. Set here, before main, so that it holds however
// the program is run.

#include <cstdlib>
#include <string>

// The address sanitizer's tracking of thread-local blocks that dlopen'ed
// libraries (the software renderer's among them) get from __tls_get_addr
// mistakes some of glibc's blocks for an older layout, depending only on where
// they land; the leak check at exit then scans a made-up range and faults
// after the tests have passed. Leaks are still found without that tracking.
constexpr char kSanitizerOptions[] = "intercept_tls_get_addr=0";

extern "C" const char* __asan_default_options() { return kSanitizerOptions; }

namespace {

const bool kEnvironmentSet = [] {
  setenv("SLIPMARK_BUILD_DIR", SLIPMARK_TEST_BUILD_DIR, 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("XDG_CONFIG_HOME", SLIPMARK_TEST_BUILD_DIR "/no-config", 1);
  // The sanitized programs a test starts read their options only from here;
  // options already set come later, so they win.
  const char* given = std::getenv("ASAN_OPTIONS");
  const std::string options =
      given != nullptr && *given != '\0' ? std::string(kSanitizerOptions) + ":" + given : kSanitizerOptions;
  setenv("ASAN_OPTIONS", options.c_str(), 1);
  return true;
}();

}  // namespace
