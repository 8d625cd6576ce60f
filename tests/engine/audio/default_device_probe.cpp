// Opens the default sound output once and exits: what the program does at
// its first sound, so a test can read everything the libraries print.

#include "engine/audio/audio_device.hpp"

int main() {
  const auto device = engine::detail::AudioDevice::OpenDefault();
  return 0;
}
