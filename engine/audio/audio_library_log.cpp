#include "engine/audio/audio_library_log.hpp"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace engine::detail {

namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// Both steps can be repeated at no cost, so no once-only guard is needed.
void QuietenAudioLibraries() {
  // OpenAL Soft reads its level once, at its first call; 0 logs nothing.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  // OpenAL Soft loads the same libasound, so its device search reports here.
  snd_lib_error_set_handler(IgnoreAlsaError);
}

}  // namespace engine::detail
