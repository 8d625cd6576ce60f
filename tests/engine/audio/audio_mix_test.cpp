// What is heard, read from OpenAL Soft's loopback device: the listener's
// volume scales every source, and volumes are clamped only at mixing.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/audio_world.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/support/engine_fixture.hpp"

namespace audio_test {
namespace {

using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;

// The clips and the loopback device use the same rate, and kRate frames are one second of sound.
constexpr int kRate = 48000;

// Two looping sources of constant level, heard without distance or
// direction (rolloff 0), and a listener.
class AudioMix : public testing_support::EngineTest {
 protected:
  // The sources have playOnAwake off, so loading the scene starts nothing and the loopback device
  // is in place before the first Play. The levels 4000 and 8000 are in the ratio 1 to 2, which the
  // tests rely on.
  AudioMix() {
    engine::RegisterAudioTypes();
    WriteData("sounds/low.wav", WavBytes(Constant(kRate, 1, 4000), 1, kRate));
    WriteData("sounds/high.wav", WavBytes(Constant(kRate, 1, 8000), 1, kRate));
    WriteScene("s", R"({"objects": [
      {"id": "ears", "name": "ears", "components": [{"type": "AudioListener"}]},
      {"id": "a", "name": "a", "components": [{"type": "AudioSource", "fields":
        {"clip": {"asset": "sounds/low.wav"}, "loop": true, "rolloffFactor": 0, "playOnAwake": false}}]},
      {"id": "b", "name": "b", "components": [{"type": "AudioSource", "fields":
        {"clip": {"asset": "sounds/high.wav"}, "loop": true, "rolloffFactor": 0, "playOnAwake": false}}]}
    ]})");
    Load("s");
    world().UseDevice(engine::detail::AudioDevice::OpenLoopback(kRate));
  }
  // The listener volume is static, so a value left by one test would scale the next one.
  ~AudioMix() override { AudioListener::set_volume(1.0f); }

  engine::detail::AudioWorld& world() { return engine().GetSubsystem<engine::detail::AudioWorld>(); }
  // The object and its AudioSource must exist, since both pointers are followed without a check.
  static AudioSource& Source(const char* name) {
    return *GameObject::Find(name)->GetComponent<AudioSource>();
  }

  // The mean level of the left channel once gain changes have settled.
  float Level() {
    // This first block is thrown away. It gives OpenAL Soft time to finish fading to a new gain,
    // which would otherwise blur the mean taken from the second block.
    world().device()->Render(2048);
    const std::vector<float> mixed = world().device()->Render(4096);
    double sum = 0.0;
    // The output is interleaved stereo, so the even indexes are the left channel and the divisor
    // below is half the sample count.
    for (std::size_t i = 0; i < mixed.size(); i += 2) sum += std::fabs(mixed[i]);
    return static_cast<float>(sum / (mixed.size() / 2));
  }
};

TEST_F(AudioMix, TheListenerVolumeScalesEverySource) {
  EXPECT_EQ(Level(), 0.0f);
  Source("a").Play();
  const float low = Level();
  Source("a").Stop();
  Source("b").Play();
  const float high = Level();
  ASSERT_GT(low, 0.01f);
  // The clip at 8000 must be twice as loud as the one at 4000.
  EXPECT_NEAR(high, 2.0f * low, 0.02f * low);

  Source("a").Play();
  // Source b still plays, and two constant levels of the same sign add up to 3 x low. At half
  // listener volume that becomes 1.5 x low.
  EXPECT_NEAR(Level(), low + high, 0.02f * low);
  AudioListener::set_volume(0.5f);
  EXPECT_EQ(AudioListener::volume(), 0.5f);
  EXPECT_NEAR(Level(), 0.5f * (low + high), 0.02f * low);
  AudioListener::set_volume(0.0f);
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
}

TEST_F(AudioMix, VolumesAboveOneReadBackButMixAtFullLevel) {
  Source("a").Play();
  const float full = Level();
  // The getter must return 3 while the mixer uses 1, so the level stays the same as at volume 1.
  Source("a").set_volume(3.0f);
  EXPECT_EQ(Source("a").volume(), 3.0f);
  EXPECT_NEAR(Level(), full, 0.01f * full);
  Source("a").set_volume(0.25f);
  EXPECT_NEAR(Level(), 0.25f * full, 0.01f * full);
  // The listener volume is clamped on its own, before it meets the source volume. Clamping only
  // the product would give 3 x 0.25 = 0.75 of the full level, not 0.25.
  AudioListener::set_volume(3.0f);
  EXPECT_NEAR(Level(), 0.25f * full, 0.01f * full);
}

TEST_F(AudioMix, AStoppedOrDeactivatedSourceFallsSilent) {
  Source("a").Play();
  ASSERT_GT(Level(), 0.01f);
  // Deactivating must silence the source with no frame run in between, whereas the destroyed
  // source below is given one frame.
  Source("a").gameObject().set_active(false);
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
  Source("b").Play();
  ASSERT_GT(Level(), 0.01f);
  engine::Object::Destroy(&Source("b").gameObject());
  RunFrames(1);
  EXPECT_NEAR(Level(), 0.0f, 1e-6f);
}

TEST_F(AudioMix, DistanceAttenuatesOnlyAboveZeroRolloff) {
  AudioSource& source = Source("a");
  source.Play();
  const float near = Level();
  // With rolloff 0 the source must sound the same at 4 m as at the origin. A frame runs after this
  // move and again after the rolloff change, before the level is measured.
  source.transform().set_position(engine::Vector3(0.0f, 0.0f, 4.0f));
  RunFrames(1);
  EXPECT_NEAR(Level(), near, 0.01f * near);
  // The gain is 1 / (1 + rolloff x (distance - 1)), so 1 / (1 + 1 x 3) = 0.25.
  source.set_rolloffFactor(1.0f);
  RunFrames(1);
  // Inverse distance, clamped at the reference distance 1: a quarter at 4 m.
  EXPECT_NEAR(Level(), 0.25f * near, 0.02f * near);
}

}  // namespace
}  // namespace audio_test
