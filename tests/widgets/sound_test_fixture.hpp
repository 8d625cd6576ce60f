#pragma once
// Scenes with the sound components, run headless. Every test starts with the run-wide sound statics as at
// the start of a run, a listener volume of 1, OpenAL's silent device, two one-second clips
// (sounds/a.wav, sounds/b.wav) and a quarter-second one (sounds/short.wav).

#include <string>
#include <string_view>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "tests/support/engine_fixture.hpp"

namespace sound_test {

class SoundTest : public testing_support::EngineTest {
 protected:
  SoundTest();

  // Writes a scene of these objects (the JSON items of its "objects" array). The engine reads the list of
  // scenes once, so a test writes every scene it loads before the first load.
  void WriteObjects(const std::string& objects, const std::string& scene);
  void LoadObjects(const std::string& objects) {
    WriteObjects(objects, "scene");
    Load("scene");
  }
  engine::AudioClip& Clip(const std::string& path);
  // The source on the named object.
  engine::AudioSource& SourceOf(const std::string& objectName);
  int Warnings(std::string_view text) const { return log().Count(engine::LogLevel::Warning, text); }
};

}  // namespace sound_test
