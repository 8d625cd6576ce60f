/*
 * Puts the run-wide sound state back to a known start and supplies small synthetic clips, so that
 * the sound tests do not depend on each other or on real assets. The constructor does this before
 * a test writes or loads its scene. The lookups then hand out references to the loaded clips and
 * sources, which tests compare by address or query directly.
 */
#include "tests/widgets/sound_test_fixture.hpp"

#include <cstdint>
#include <stdexcept>

#include "engine/audio/audio_listener.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/widgets/shared_sound_reset.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/music_player.hpp"
#include "widgets/sound_volume.hpp"
#include "widgets/widget_types.hpp"

namespace sound_test {
namespace {

// Sample frames per second, so kRate frames last one second and kRate / 4, or 2000, last a
// quarter.
constexpr int kRate = 8000;

// A constant mono tone of that many sample frames.
std::string Wav(int frames, std::int16_t level) {
  return audio_test::WavBytes(audio_test::Constant(frames, 1, level), 1, kRate);
}

}  // namespace

SoundTest::SoundTest() {
  RegisterWidgetTypes();
  ui_test::ResetSharedSoundPlayer();
  // Zero differs from the defaults the tests expect after a load, 1.0 for effects and 0.3 for
  // music, so a volume that was not loaded shows up.
  SoundVolume::effectsVolume = 0.0f;
  SoundVolume::volumeLoaded = false;
  MusicPlayer::musicVolume = 0.0f;
  engine::AudioListener::set_volume(1.0f);
  WriteData("sounds/a.wav", Wav(kRate, 1000));
  WriteData("sounds/b.wav", Wav(kRate, -1000));
  WriteData("sounds/short.wav", Wav(kRate / 4, 500));
}

void SoundTest::WriteObjects(const std::string& objects, const std::string& scene) {
  WriteScene(scene, "{\"objects\": [" + objects + "]}");
}

engine::AudioClip& SoundTest::Clip(const std::string& path) {
  // The cast is unchecked and relies on the type passed to LoadAsset.
  return static_cast<engine::AudioClip&>(engine().assets().LoadAsset(path, typeid(engine::AudioClip)));
}

engine::AudioSource& SoundTest::SourceOf(const std::string& objectName) {
  engine::GameObject* object = engine::GameObject::Find(objectName);
  // A misspelt name fails with a message here; the object found must have an AudioSource, since
  // the next line dereferences it.
  if (object == nullptr) throw std::runtime_error("no object " + objectName);
  return *object->GetComponent<engine::AudioSource>();
}

}  // namespace sound_test
