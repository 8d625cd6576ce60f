// Sources as game code sees them: values, playing state in game time,
// restarts, and taking part in the scene. Run muted and on OpenAL's null
// device, which must behave alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/audio_world.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/audio/sound_bytes.hpp"
#include "tests/support/engine_fixture.hpp"

namespace audio_test {
namespace {

using engine::AudioSource;
using engine::GameObject;

// Each test runs once per output, so an expectation about playing state holds with and without a
// device.
enum class Output { Muted, NullDevice };

// Clips of 0.5 s (half) and 1 s (other); frames of 1/60 s.
class AudioSources : public testing_support::EngineTest, public testing::WithParamInterface<Output> {
 protected:
  // The setting and the clip files are in place before a test calls LoadSource. At 8000 Hz, 4000
  // frames last 0.5 s and 8000 frames last 1 s. The destructor clears the settings so that "mute"
  // does not carry over into the NullDevice runs.
  AudioSources() {
    engine::RegisterAudioTypes();
    if (GetParam() == Output::Muted) engine::Settings::Set("mute", "true");
    WriteData("sounds/half.wav", WavBytes(Constant(4000, 1, 1000), 1, 8000));
    WriteData("sounds/other.wav", WavBytes(Constant(8000, 1, 1000), 1, 8000));
  }
  ~AudioSources() override { engine::Settings::Clear(); }

  // Loads a scene of one object "speaker" with a source playing sounds/half.wav, and the extra fields.
  AudioSource& LoadSource(const std::string& fields = "", bool active = true) {
    WriteScene(
        "s",
        std::string(R"({"objects": [{"id": "speaker", "name": "speaker", "active": )") +
            (active ? "true" : "false") +
            R"(, "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "sounds/half.wav"})" +
            fields + "}}]}]}");
    Load("s");
    // The scene has a single object, so the first in order is the speaker, whether it is active or
    // not.
    return *engine().scene().ObjectsInOrder().front()->GetComponent<AudioSource>();
  }
  // The static_cast relies on the type passed to LoadAsset being AudioClip, so the two must be
  // changed together.
  engine::AudioClip& Clip(const std::string& path) {
    return static_cast<engine::AudioClip&>(engine().assets().LoadAsset(path, typeid(engine::AudioClip)));
  }
};

TEST_P(AudioSources, ValuesReadBackAsWrittenAndDefaultsAreThoseOfANewSource) {
  // Volume 3 and pitch 2.5 are to be kept as written, not clamped when the scene sets them.
  AudioSource& source = LoadSource(R"(, "volume": 3, "pitch": 2.5, "rolloffFactor": 0, "loop": true)");
  EXPECT_EQ(source.volume(), 3.0f);
  EXPECT_EQ(source.pitch(), 2.5f);
  EXPECT_EQ(source.rolloffFactor(), 0.0f);
  EXPECT_TRUE(source.loop());

  // playOnAwake is true here, but the new source has no clip, so adding the component starts
  // nothing.
  AudioSource& added = *GameObject::Create("added")->AddComponent<AudioSource>();
  EXPECT_EQ(added.clip(), nullptr);
  EXPECT_EQ(added.volume(), 1.0f);
  EXPECT_EQ(added.pitch(), 1.0f);
  EXPECT_EQ(added.rolloffFactor(), 1.0f);
  EXPECT_FALSE(added.loop());
  EXPECT_TRUE(added.playOnAwake());
  EXPECT_FALSE(added.isPlaying());
  added.set_volume(1.3f);
  added.set_pitch(-4.0f);
  added.Play();  // no clip: nothing plays
  EXPECT_FALSE(added.isPlaying());
  // The values are read again after a frame, so an update that wrote a clamped volume or pitch
  // back into the source would be caught.
  RunFrames(1);
  EXPECT_EQ(added.volume(), 1.3f);
  EXPECT_EQ(added.pitch(), -4.0f);
}

TEST_P(AudioSources, APlayedClipEndsAfterItsLengthDividedByThePitch) {
  struct Case {
    float pitch;
    int framesPlaying;  // the clip still plays after this many frames, and not one frame later
  };
  AudioSource& source = LoadSource(R"(, "playOnAwake": false)");
  // The clip's 0.5 s take 30 frames at pitch 1, 15 at pitch 2 and 60 at pitch 0.5, and each case
  // stops one frame short of that. The source has ended by the end of each pass, so the next Play
  // starts from the beginning.
  for (const Case c : {Case{1.0f, 29}, Case{2.0f, 14}, Case{0.5f, 59}}) {
    SCOPED_TRACE(c.pitch);
    source.set_pitch(c.pitch);
    source.Play();
    RunFrames(c.framesPlaying);
    EXPECT_TRUE(source.isPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
  }
}

TEST_P(AudioSources, APitchChangeCountsFromWhenItIsMade) {
  AudioSource& source = LoadSource();  // plays on awake
  RunFrames(15);                       // a quarter second: half the clip left
  // The earlier 15 frames must still count at pitch 1. Recounting them at 2.5 would give 0.625 s,
  // past the end of the clip, and the source would stop at once.
  source.set_pitch(2.5f);              // 0.25 s of clip at 2.5 = 0.1 s = 6 frames
  RunFrames(5);
  EXPECT_TRUE(source.isPlaying());
  RunFrames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSources, PlayOnAPlayingSourceRestartsItAndStopEndsIt) {
  AudioSource& source = LoadSource(R"(, "playOnAwake": false)");
  source.Play();
  RunFrames(20);
  EXPECT_NEAR(source.time(), 20.0f / 60.0f, 1e-4f);
  // Without a restart only 10 of the clip's 30 frames would be left. Playing on through 29 more
  // shows that the count began again from zero.
  source.Play();
  EXPECT_EQ(source.time(), 0.0f);
  RunFrames(29);
  EXPECT_TRUE(source.isPlaying());
  RunFrames(1);
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  // Both outputs keep the same state; only one of them opens a device.
  engine::detail::AudioDevice* device = engine().GetSubsystem<engine::detail::AudioWorld>().device();
  EXPECT_EQ(device != nullptr, GetParam() == Output::NullDevice);
}

TEST_P(AudioSources, ALoopPlaysOnUntilItIsSwitchedOffAndThenEndsItsPass) {
  AudioSource& source = LoadSource(R"(, "loop": true)");
  // Passes start at 0, 0.5 and 1 s, so time() is the position within the current pass, 1.25 - 1.0
  // = 0.25 s, and not the total played.
  RunFrames(75);  // 1.25 s: in its third pass
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25f, 1e-4f);
  // The current pass has 0.25 s left, which is 15 frames: still playing after 14, ended after one
  // more.
  source.set_loop(false);
  RunFrames(14);
  EXPECT_TRUE(source.isPlaying());
  RunFrames(1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioSources, ChangingTheClipStopsTheSource) {
  AudioSource& source = LoadSource();
  ASSERT_TRUE(source.isPlaying());
  // This is the clip the source already has, and setting it again must not interrupt playback.
  // Only the different clip below does.
  source.set_clip(&Clip("sounds/half.wav"));
  EXPECT_TRUE(source.isPlaying());
  source.set_clip(&Clip("sounds/other.wav"));
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  // The old clip would have ended after 30 frames, so playing at 59 shows that the 1 s length of
  // the new clip is in use.
  RunFrames(59);
  EXPECT_TRUE(source.isPlaying());
}

TEST_P(AudioSources, OnlyASourceTakingPartInTheScenePlays) {
  AudioSource& source = LoadSource("", false);
  EXPECT_FALSE(source.isPlaying());
  // Play on an inactive object is refused with a warning. The count of exactly 1 also shows that
  // loading the inactive source with playOnAwake set logged none.
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "AudioSource on 'speaker' cannot play"), 1);

  source.gameObject().set_active(true);  // plays on awake
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().set_active(false);
  EXPECT_FALSE(source.isPlaying());
  // Becoming active again starts the source once more, and so does enabling it below: playOnAwake
  // applies each time the source rejoins the scene, not just the first time.
  source.gameObject().set_active(true);
  source.set_enabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.set_enabled(true);
  EXPECT_TRUE(source.isPlaying());
  RunFrames(10);
  // The source is destroyed while it plays, and the next frame must run without it. The reference
  // is not to be used after this.
  engine::Object::Destroy(&source.gameObject());
  RunFrames(1);
}

// Game code that asks every frame must not fill the terminal: one line, and a count at the end.
TEST_P(AudioSources, AnInactiveSourceAskedAgainAndAgainWarnsOnce) {
  AudioSource& source = LoadSource("", false);
  engine::detail::EndRepeatedWarnings();
  engine::detail::LogCapture echoing(true);
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 37; ++frame) source.Play();
  engine::detail::EndRepeatedWarnings();
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string warning =
      "warning: AudioSource on 'speaker' cannot play: it is disabled or its object is inactive";
  EXPECT_NE(err.find(warning + "\n"), std::string::npos) << err;
  EXPECT_NE(err.find(warning + " (repeated 37 times)\n"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

TEST_P(AudioSources, ASceneLoadEndsTheOldScenesSounds) {
  WriteScene("next", R"({"objects": []})");
  AudioSource& source = LoadSource(R"(, "loop": true)");
  // The Ref turns false once its object is gone, so it can be tested after the load, when the
  // plain reference no longer may be used.
  engine::Ref<AudioSource> old(&source);
  engine().LoadScene("next");
  EXPECT_FALSE(old);
  // Frames run after the load, so a sound world that still held the old looping source would have
  // to touch it here.
  RunFrames(2);
}

// The generator puts the output's name into the test name in place of an index, so a failure shows
// which output it belongs to.
INSTANTIATE_TEST_SUITE_P(Outputs, AudioSources, testing::Values(Output::Muted, Output::NullDevice),
                         [](const auto& info) {
                           return info.param == Output::Muted ? "Muted" : "NullDevice";
                         });

}  // namespace
}  // namespace audio_test
