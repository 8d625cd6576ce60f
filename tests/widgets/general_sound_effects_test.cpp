// The shared one-shot player and its ring of sources: turns, volumes, placement, and every way of having
// no player or no ring, as game code and scene messages reach them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/errors.hpp"
#include "engine/data/data_source.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/widgets/sound_test_fixture.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/sound_effects.hpp"
#include "widgets/sound_volume.hpp"
#include "widgets/widget_types.hpp"

namespace sound_test {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;

class SoundEffectsTest : public SoundTest {
 protected:
  // A scene with one shared player of these fields.
  void WritePlayer(const std::string& fields, const std::string& scene) {
    // The fields text is pasted into the scene as it stands, so it must be a whole JSON object;
    // "{}" leaves every field at its default.
    WriteObjects(R"({"id": "sfx", "name": "sfx", "components": [{"type": "GeneralSoundEffects", "fields": )" +
                     fields + "}]}",
                 scene);
  }
  // Loading wakes the player, and that builds the ring, so PoolSource can be used as soon as this
  // returns.
  void LoadPlayer(const std::string& fields = "{}") {
    WritePlayer(fields, "scene");
    Load("scene");
  }
  // The bounds-checked at() makes an index outside the ring fail loudly. A negative index becomes
  // a huge size_t in the cast and fails the same way.
  AudioSource& PoolSource(int index) { return *AudioSourcePool::sources.at(static_cast<std::size_t>(index)); }
};

// An ordinary AudioSource in the scene does not stand in for the shared player, so all three calls
// end in the warning.
TEST_F(SoundEffectsTest, WithoutASharedPlayerEveryPlayLogsAndNothingPlays) {
  LoadObjects(R"({"id": "speaker", "name": "speaker", "components": [{"type": "AudioSource"}]})");
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  GeneralSoundEffects::PlayAtVolume(&Clip("sounds/a.wav"), 0.5f);
  EXPECT_EQ(Warnings(GeneralSoundEffects::missingPlayerText), 3) << "one text for both, at every call";
  // The optional has no value until a ring is made, which tells "no ring yet" from a ring that was
  // made with no sources.
  EXPECT_FALSE(AudioSourcePool::objects.has_value());
  EXPECT_FALSE(SoundVolume::volumeLoaded) << "nothing reached the pool";
}

TEST_F(SoundEffectsTest, ADestroyedSharedPlayerCountsAsAbsentAndLeavesThePoolAlone) {
  LoadPlayer();
  // No frame runs between the Destroy and the plays, so the player has to count as gone at once
  // and not only after the frame ends.
  engine::Object::Destroy(GameObject::Find("sfx"));
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  GeneralSoundEffects::PlayAtVolume(&Clip("sounds/a.wav"), 0.5f);
  EXPECT_EQ(GeneralSoundEffects::GetInstance(), nullptr);
  EXPECT_EQ(Warnings(GeneralSoundEffects::missingPlayerText), 2);
  EXPECT_FALSE(PoolSource(0).isPlaying());
  EXPECT_EQ(PoolSource(0).clip(), nullptr);
  // The missing player is noticed before the pool is asked for a source, so the failed plays use
  // up no turn.
  EXPECT_EQ(AudioSourcePool::next, 0);
}

TEST_F(SoundEffectsTest, PlaysTakeTheDefaultTwoSourcesStrictlyInTurn) {
  LoadPlayer();
  ASSERT_EQ(AudioSourcePool::size, 2);
  ASSERT_EQ(AudioSourcePool::objects->size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    GameObject& object = *(*AudioSourcePool::objects)[i];
    EXPECT_EQ(object.name(), AudioSourcePool::objectName);
    // The two lists run in parallel: sources[i] is the component that sits on objects[i]. Code
    // that changes one list must keep the other in step.
    EXPECT_EQ(object.GetComponent<AudioSource>(), AudioSourcePool::sources[i].get());
  }
  engine::AudioClip& a = Clip("sounds/a.wav");
  engine::AudioClip& b = Clip("sounds/b.wav");

  GeneralSoundEffects::Play(&a);
  GeneralSoundEffects::Play(&Clip("sounds/short.wav"));
  // Thirty frames outlast short.wav but not a.wav. That leaves source 0 busy and source 1 free,
  // the state in which a search for a free source would choose differently from a strict turn.
  RunFrames(30);
  ASSERT_TRUE(PoolSource(0).isPlaying());
  ASSERT_FALSE(PoolSource(1).isPlaying()) << "the short clip is over";
  // The third play takes source 0 although it still plays and source 1 is free: the first sound is cut
  // off and the new clip starts from its beginning.
  GeneralSoundEffects::Play(&b);
  EXPECT_EQ(PoolSource(0).clip(), &b);
  EXPECT_EQ(PoolSource(0).time(), 0.0f);
  EXPECT_TRUE(PoolSource(0).isPlaying());
  EXPECT_FALSE(PoolSource(1).isPlaying());
  // Three plays over two sources take 0, 1 and 0, so the next turn is 3 % 2 = 1.
  EXPECT_EQ(AudioSourcePool::next, 1);
  EXPECT_EQ(log().lines().size(), 0u);
}

TEST_F(SoundEffectsTest, EveryPooledPlayIsScaledByTheEffectsVolumeStoredAtThatMoment) {
  // Five cases over three sources use 0, 1, 2, 0 and 1. The last two therefore land on sources
  // that still carry an earlier volume, which the new play must replace.
  LoadPlayer(R"({"volume": 0.8, "poolSize": 3})");
  struct Case {
    std::optional<float> stored;
    std::optional<float> ownVolume;  // PlayAtVolume with it; Play (the player's 0.8) without
    float expected;
  };
  // With 0.5 stored, Play gives 0.8 * 0.5 = 0.4, while PlayAtVolume(0.25) gives 0.125 because its
  // own volume replaces the player's 0.8. A stored 1.5 is not clamped: 0.25 * 1.5 = 0.375. A
  // stored 0 is a real value and silences the sound; it is not taken for a missing one.
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0.8f},
      {0.5f, std::nullopt, 0.8f * 0.5f},
      {0.5f, 0.25f, 0.25f * 0.5f},
      {1.5f, 0.25f, 0.25f * 1.5f},
      {0.0f, 1.0f, 0.0f},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(index);
    if (c.stored) {
      PlayerPrefs::SetFloat(std::string(SoundVolume::volumeKey), *c.stored);
    } else {
      // Without the key the effects volume counts as 1, so the player's 0.8 comes through
      // unchanged.
      PlayerPrefs::DeleteKey(std::string(SoundVolume::volumeKey));
    }
    if (c.ownVolume) {
      GeneralSoundEffects::PlayAtVolume(&Clip("sounds/a.wav"), *c.ownVolume);
    } else {
      GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
    }
    EXPECT_EQ(PoolSource(index % 3).volume(), c.expected);
    // Nothing resets the cached volume between cases, so this holds only if each play reads the
    // preference again, even when volumeLoaded is already true.
    EXPECT_EQ(SoundVolume::effectsVolume, c.stored.value_or(1.0f));
    EXPECT_TRUE(SoundVolume::volumeLoaded);
    ++index;
  }
}

TEST_F(SoundEffectsTest, OnlyARolloffAbove0MovesThePoolObjectToThePlayPosition) {
  const float rolloffs[] = {0.0f, -1.0f, 0.5f};
  for (const float rolloff : rolloffs) {
    // The same std::to_string text goes into the field and the scene name, for example 0.500000
    // and "rolloff 0.500000". The load below must build the name in the same way to find the
    // scene.
    WritePlayer(R"({"playPosition": [3, 4, 5], "rolloff": )" + std::to_string(rolloff) + "}",
                "rolloff " + std::to_string(rolloff));
  }
  for (const float rolloff : rolloffs) {
    SCOPED_TRACE(rolloff);
    Load("rolloff " + std::to_string(rolloff));
    GameObject& first = *(*AudioSourcePool::objects)[0];
    // The start differs from both the origin and the play position, so an object that was left
    // alone can be told from one that was reset to zero.
    first.transform().set_position({1.0f, 1.0f, 1.0f});
    GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
    EXPECT_EQ(first.transform().position(),
              rolloff > 0.0f ? Vector3(3.0f, 4.0f, 5.0f) : Vector3(1.0f, 1.0f, 1.0f));
    // The rolloff reaches the source even when it is 0 or negative; its sign decides only whether
    // the object moves. That source 0 is used after each load also shows that a new ring starts
    // its turns at 0 again.
    EXPECT_EQ(PoolSource(0).rolloffFactor(), rolloff);
    EXPECT_TRUE(PoolSource(0).isPlaying());
  }
}

TEST_F(SoundEffectsTest, ANullClipStillTakesItsTurnAndSilencesThatSource) {
  LoadPlayer();
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  GeneralSoundEffects::Play(&Clip("sounds/b.wav"));
  // The turns go a.wav to source 0, b.wav to source 1 and null to source 0 again. The null
  // replaces a.wav and stops it, while b.wav plays on.
  GeneralSoundEffects::Play(nullptr);
  EXPECT_FALSE(PoolSource(0).isPlaying());
  EXPECT_EQ(PoolSource(0).clip(), nullptr);
  EXPECT_TRUE(PoolSource(1).isPlaying());
  EXPECT_EQ(AudioSourcePool::next, 1);
}

TEST_F(SoundEffectsTest, WithoutAUsableRingAPlayLogsThePoolTextAndReturnsNull) {
  // Each case is a scene plus a step to run after its load. The first two never get a usable ring,
  // so their step is empty; the third has a default ring and then loses it.
  struct Case {
    const char* name;
    const char* fields;
    std::function<void()> breakRing;
  };
  const Case cases[] = {
      {"pool size 0", R"({"poolSize": 0})", [] {}},
      {"pool size -3", R"({"poolSize": -3})", [] {}},
      {"after DestroyAll", "{}", [] { AudioSourcePool::DestroyAll(); }},
  };
  for (const Case& c : cases) WritePlayer(c.fields, c.name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.name);
    c.breakRing();
    // Warnings pile up over the cases, so the count is taken after the load and the break. The
    // difference of 2 then belongs to the two plays below: one through the shared player, one
    // straight to the pool.
    const int before = Warnings(AudioSourcePool::missingPoolText);
    GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
    EXPECT_EQ(AudioSourcePool::Play(&Clip("sounds/a.wav"), Vector3(), 1.0f, 0.0f), nullptr);
    EXPECT_EQ(Warnings(AudioSourcePool::missingPoolText), before + 2);
    // The shared player is present in all three cases, so the warning must name the pool and not
    // the player.
    EXPECT_EQ(Warnings(GeneralSoundEffects::missingPlayerText), 0);
    RunFrames(1);
  }
  EXPECT_EQ(GameObject::Find(std::string(AudioSourcePool::objectName)), nullptr) << "DestroyAll removed them";
  // Init alone brings the pool back after DestroyAll, with no new player or scene load, and a play
  // then returns its source again.
  AudioSourcePool::Init(1);
  EXPECT_NE(AudioSourcePool::Play(&Clip("sounds/a.wav"), Vector3(), 1.0f, 0.0f), nullptr);
}

TEST_F(SoundEffectsTest, APlayerKeptAcrossALoadDropsItsSoundsUntilAPlayerWakesInTheNewScene) {
  WritePlayer("{}", "first");
  WriteObjects("", "quiet");
  WriteObjects(R"({"id": "sfx", "name": "next sfx", "components": [{"type": "GeneralSoundEffects"}]})",
               "loud");
  Load("first");
  // This keeps the player object alone. The ring's objects belong to the old scene and go with it,
  // which leaves a live player without a ring.
  engine::Object::DontDestroyOnLoad(GameObject::Find("sfx"));
  engine().LoadScene("quiet");
  ASSERT_NE(GeneralSoundEffects::GetInstance(), nullptr);
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  EXPECT_EQ(Warnings(AudioSourcePool::missingPoolText), 2);
  // A play reports the missing ring but does not make one; that happens when a player wakes.
  EXPECT_EQ(GameObject::Find(std::string(AudioSourcePool::objectName)), nullptr) << "nothing was rebuilt";

  engine().LoadScene("loud");
  // The kept player and the new one are both alive here, and the one that woke last is the shared
  // instance.
  EXPECT_EQ(GeneralSoundEffects::GetInstance()->name(), "next sfx");
  GeneralSoundEffects::Play(&Clip("sounds/a.wav"));
  EXPECT_TRUE(PoolSource(0).isPlaying());
  EXPECT_EQ(Warnings(AudioSourcePool::missingPoolText), 2);
}

// The player and the ring outlive the engine that made them (tests and the game's restarts start new
// engines): in the next engine they must read as gone, not as dangling objects.
TEST(SoundStatics, APlayerAndRingOfAnEarlierEngineReadAsGone) {
  // This test makes its own engines, so without the fixture it has to register the types, capture
  // the log and write the scene files itself.
  engine::RegisterEngineTypes();
  RegisterWidgetTypes();
  engine::detail::LogCapture log(false);
  testing_support::TempDir data;
  std::filesystem::create_directories(data.path() / "scenes");
  std::ofstream(data.path() / "scenes/registry.json") << R"({"scenes": ["s"]})";
  std::ofstream(data.path() / "scenes/s.json")
      << R"({"objects": [{"id": "sfx", "name": "sfx", "components": [{"type": "GeneralSoundEffects"}]}]})";
  {
    // The inner block ends this engine before the second one is made, while the static player and
    // ring stay behind.
    engine::detail::Engine first(engine::DataSource::OpenFolder(data.path()));
    first.LoadScene("s");
    ASSERT_NE(GeneralSoundEffects::GetInstance(), nullptr);
  }
  // No scene is loaded into this engine, so a player or ring found below could only be left over
  // from the first.
  engine::detail::Engine second(engine::DataSource::OpenFolder(data.path()));
  EXPECT_EQ(GeneralSoundEffects::GetInstance(), nullptr);
  // A null clip will do, because the call ends at the missing player before the clip matters.
  GeneralSoundEffects::Play(nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, GeneralSoundEffects::missingPlayerText), 1);
  EXPECT_EQ(AudioSourcePool::Play(nullptr, Vector3(), 1.0f, 0.0f), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, AudioSourcePool::missingPoolText), 1);
}

TEST_F(SoundEffectsTest, NumberedClipsPlayTheSharedInstancesClipWhoeverHearsTheMessage) {
  // The two objects hold different clips under the same numbers, so the clip that ends up in the
  // source shows whose fields were read.
  LoadObjects(R"({"id": "first", "name": "first", "components": [{"type": "SoundEffects",
                   "fields": {"clip1": {"asset": "sounds/b.wav"}, "clip3": {"asset": "sounds/b.wav"}}}]},
                 {"id": "shared", "name": "shared", "components": [{"type": "SoundEffects",
                   "fields": {"clip1": {"asset": "sounds/a.wav"}, "clip3": {"asset": "sounds/a.wav"},
                              "clip8": {"asset": "sounds/b.wav"}}}]})");
  ASSERT_EQ(GeneralSoundEffects::GetInstance(), SoundEffects::GetInstance());
  ASSERT_EQ(SoundEffects::GetInstance()->name(), "shared") << "the last to wake";
  // The object that hears the message has b.wav as its own clip3, yet a.wav from the shared
  // instance is played.
  GameObject::Find("first")->SendMessage("PlayClip3");
  EXPECT_EQ(PoolSource(0).clip(), &Clip("sounds/a.wav"));
  GameObject::Find("shared")->SendMessage("PlayClip8");
  EXPECT_EQ(PoolSource(1).clip(), &Clip("sounds/b.wav"));
  GameObject::Find("first")->SendMessage("PlayClip1");
  EXPECT_EQ(PoolSource(0).clip(), &Clip("sounds/a.wav"));
  EXPECT_EQ(log().lines().size(), 0u);
}

TEST_F(SoundEffectsTest, NumberedClipsWithoutASoundEffectsInstanceLogAndPlayNothing) {
  // The numbered player wakes first, so the plain one that wakes after it is the shared instance.
  LoadObjects(R"({"id": "numbered", "name": "numbered", "components": [{"type": "SoundEffects",
                   "fields": {"clip3": {"asset": "sounds/a.wav"}}}]},
                 {"id": "plain", "name": "plain", "components": [{"type": "GeneralSoundEffects"}]})");
  // A SoundEffects component does exist, but the shared instance is the plain player, which has no
  // numbered clips. The lookup gives null and does not fall back to the component that woke
  // earlier.
  ASSERT_EQ(SoundEffects::GetInstance(), nullptr);
  ASSERT_NE(GeneralSoundEffects::GetInstance(), nullptr);
  GameObject::Find("numbered")->SendMessage("PlayClip3");
  EXPECT_EQ(Warnings(SoundEffects::missingInstanceText), 1);
  EXPECT_EQ(PoolSource(0).clip(), nullptr);
  EXPECT_EQ(AudioSourcePool::next, 0);

  // Destroying the shared player does not hand its role back to the numbered one, so the same
  // warning comes again.
  engine::Object::Destroy(GameObject::Find("plain"));
  GameObject::Find("numbered")->SendMessage("PlayClip3");
  EXPECT_EQ(Warnings(SoundEffects::missingInstanceText), 2) << "no shared instance at all";
}

TEST_F(SoundEffectsTest, AddSourceGivesEachCallAnIndependentSourceThatDoesNotPlayYet) {
  LoadObjects(R"({"id": "car", "name": "car", "components": []})");
  GameObject& car = *GameObject::Find("car");
  AudioSource* engineSound = GeneralSoundEffects::AddSource(&car, &Clip("sounds/a.wav"));
  AudioSource* skid = GeneralSoundEffects::AddSource(&car, &Clip("sounds/b.wav"));
  ASSERT_NE(engineSound, skid);
  EXPECT_EQ(car.GetComponents<AudioSource>().size(), 2u);
  // The frames give a source that plays on awake the time to start, so silence afterwards shows
  // that the setting is off.
  RunFrames(2);
  for (AudioSource* source : {engineSound, skid}) {
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playOnAwake());
    EXPECT_EQ(source->volume(), 1.0f);
  }
  EXPECT_EQ(engineSound->clip(), &Clip("sounds/a.wav"));
  EXPECT_EQ(skid->clip(), &Clip("sounds/b.wav"));
  skid->Play();
  EXPECT_TRUE(skid->isPlaying());
  EXPECT_FALSE(engineSound->isPlaying());

  // NewSource makes a game object of its own for the source. Its name must differ from the pool's,
  // or a search for ring objects by name could find it.
  AudioSource* made = GeneralSoundEffects::NewSource(&Clip("sounds/a.wav"));
  EXPECT_EQ(made->gameObject().name(), GeneralSoundEffects::newSourceName);
  EXPECT_NE(GeneralSoundEffects::newSourceName, AudioSourcePool::objectName);
  EXPECT_FALSE(made->playOnAwake());
  // A missing object is an error that throws, unlike a missing player or ring, which logs a
  // warning and carries on.
  EXPECT_THROW(GeneralSoundEffects::AddSource(nullptr, &Clip("sounds/a.wav")), engine::NullReferenceError);
}

}  // namespace
}  // namespace sound_test
