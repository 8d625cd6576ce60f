// Music, the two saved volumes, trigger sounds with real physics triggers, and the clip switcher.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_listener.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/widgets/sound_test_fixture.hpp"
#include "widgets/music_player.hpp"
#include "widgets/sound_volume.hpp"

namespace sound_test {
namespace {

using engine::AudioListener;
using engine::GameObject;
using engine::PlayerPrefs;

using SoundScriptsTest = SoundTest;

// These are bare items, since WriteObjects adds the enclosing array. The three objects separate
// the cases: "music" has a MusicPlayer with a clip, "silent" has one without, and "effect" has
// only a source. The 0.9 in the scene differs from the volumes the tests expect of a music source,
// so a match shows that the MusicPlayer set it.
constexpr char kMusicScene[] =
    R"({"id": "music", "name": "music", "components": [
         {"type": "AudioSource", "fields": {"playOnAwake": false, "volume": 0.9}},
         {"type": "MusicPlayer", "fields": {"musicClip": {"asset": "sounds/a.wav"}}}]},
       {"id": "silent", "name": "silent", "components": [
         {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/b.wav"}, "playOnAwake": false}},
         {"type": "MusicPlayer"}]},
       {"id": "effect", "name": "effect", "components": [{"type": "AudioSource", "fields": {"volume": 0.9}}]})";

TEST_F(SoundScriptsTest, MusicLoopsItsClipAtTheStoredVolumeOrAt03) {
  WriteObjects(kMusicScene, "nothing stored");
  WriteObjects(kMusicScene, "stored");
  // The pass with nothing stored has to come first: the second pass writes the key and nothing
  // here deletes it again.
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored);
    // The value goes into the store before Load, because the volume is expected to be in place as
    // soon as the scene has loaded.
    if (stored) PlayerPrefs::SetFloat(std::string(MusicPlayer::volumeKey), 0.7f);
    Load(stored ? "stored" : "nothing stored");
    const float expected = stored ? 0.7f : 0.3f;
    EXPECT_EQ(MusicPlayer::musicVolume, expected);
    EXPECT_EQ(SourceOf("music").volume(), expected);
    // This compares addresses, so the source must hold the very clip object that the asset store
    // returns for that path, not an equal copy.
    EXPECT_EQ(SourceOf("music").clip(), &Clip("sounds/a.wav"));
    EXPECT_TRUE(SourceOf("music").loop());
    EXPECT_TRUE(SourceOf("music").isPlaying());
    RunFrames(70);
    EXPECT_TRUE(SourceOf("music").isPlaying()) << "past the clip's one second";
    // Without a clip the source keeps the scene's settings; only its volume follows the music volume.
    EXPECT_EQ(SourceOf("silent").volume(), expected);
    EXPECT_EQ(SourceOf("silent").clip(), &Clip("sounds/b.wav"));
    EXPECT_FALSE(SourceOf("silent").loop());
    EXPECT_FALSE(SourceOf("silent").isPlaying());
    EXPECT_EQ(SourceOf("effect").volume(), 0.9f);
  }
}

TEST_F(SoundScriptsTest, MusicSetVolumeReachesEveryMusicSourceAtOnceAndIsStored) {
  LoadObjects(kMusicScene);
  MusicPlayer::SetVolume(0.5f);
  EXPECT_EQ(SourceOf("music").volume(), 0.5f);
  EXPECT_EQ(SourceOf("silent").volume(), 0.5f);
  EXPECT_EQ(SourceOf("effect").volume(), 0.9f) << "not a music source";
  EXPECT_EQ(PlayerPrefs::GetFloat(std::string(MusicPlayer::volumeKey)), 0.5f);
  // Clearing the static first shows that LoadVolume takes its 0.5 from the store; a function that
  // just returned the static would give 0.
  MusicPlayer::musicVolume = 0.0f;
  EXPECT_EQ(MusicPlayer::LoadVolume(), 0.5f);
  // With one shared key, saving the music volume would overwrite the effects volume and the other
  // way round.
  EXPECT_NE(MusicPlayer::volumeKey, SoundVolume::volumeKey);
}

TEST_F(SoundScriptsTest, TheEffectsVolumeBecomesTheListenerVolumeOnlyOnceLoadedAndWithAListener) {
  // expected is the listener volume right after the load. Each pass sets it to 0.75 beforehand, so
  // 1.0 is the default, 0.5 is the stored value, and 0.75 in the "no listener" case means that the
  // load left it alone.
  struct Case {
    const char* name;
    bool stored;
    bool listener;
    float expected;
  };
  const Case cases[] = {
      {"default", false, true, 1.0f}, {"stored", true, true, 0.5f}, {"no listener", true, false, 0.75f}};
  for (const Case& c : cases) {
    const std::string listener = c.listener ? R"({"type": "AudioListener"}, )" : "";
    WriteObjects(
        R"({"id": "ears", "name": "ears", "components": [)" + listener + R"({"type": "SoundVolume"}]})",
        c.name);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioListener::set_volume(0.75f);
    // The flag is a static that a new scene does not reset. Left over as true from the pass
    // before, it would make the volumeLoaded check below pass without any load.
    SoundVolume::volumeLoaded = false;
    // Both branches are needed, because each pass ends by storing 0.25 through SetVolume. A later
    // pass would otherwise start from that value instead of from 0.5 or from no key.
    if (c.stored) {
      PlayerPrefs::SetFloat(std::string(SoundVolume::volumeKey), 0.5f);
    } else {
      PlayerPrefs::DeleteKey(std::string(SoundVolume::volumeKey));
    }
    Load(c.name);
    EXPECT_EQ(AudioListener::volume(), c.expected);
    // The volume is read from the store even where no listener exists; only passing it on to the
    // listener depends on one. In the "no listener" case effectsVolume is 0.5 while the listener
    // volume stays 0.75.
    EXPECT_EQ(SoundVolume::effectsVolume, c.stored ? 0.5f : 1.0f);
    EXPECT_TRUE(SoundVolume::volumeLoaded);

    // After a load, SetVolume reaches the listener at once. Without a listener component the 0.25
    // is still stored, but the listener volume keeps its 0.75.
    SoundVolume::SetVolume(0.25f);
    EXPECT_EQ(AudioListener::volume(), c.listener ? 0.25f : 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat(std::string(SoundVolume::volumeKey)), 0.25f);
  }
}

TEST_F(SoundScriptsTest, EffectsSetVolumeBeforeAnyLoadIsKeptButNotApplied) {
  // The scene has a listener but no SoundVolume component, so loading it leaves volumeLoaded
  // false. That flag, and not a missing listener, is what holds the volume back here.
  LoadObjects(R"({"id": "ears", "name": "ears", "components": [{"type": "AudioListener"}]})");
  AudioListener::set_volume(0.75f);
  SoundVolume::SetVolume(0.4f);
  EXPECT_EQ(SoundVolume::effectsVolume, 0.4f);
  EXPECT_FALSE(SoundVolume::volumeLoaded);
  EXPECT_EQ(AudioListener::volume(), 0.75f);
  // LoadVolume finds the 0.4 that SetVolume stored. It has to come before ApplyVolume, which only
  // then carries the value over to the listener: 0.75 becomes 0.4.
  EXPECT_EQ(SoundVolume::LoadVolume(), 0.4f);
  SoundVolume::ApplyVolume();
  EXPECT_EQ(AudioListener::volume(), 0.4f);
}

// A trigger box at the origin with a TriggerSound, its own source and a looping source to stop; two
// balls that do not fall wait beside it until a test moves one of them in.
class TriggerSoundTest : public SoundTest {
 protected:
  // triggerFields is the whole JSON object of the TriggerSound's fields. With ownSource false the
  // gate gets no AudioSource; the source text ends in a comma because the collider follows it in
  // the array. The box is 2 wide around the origin and so reaches from -1 to 1, which leaves the
  // balls at 10 and -10 well outside.
  void LoadTrigger(const std::string& triggerFields, bool ownSource = true) {
    const std::string source =
        ownSource
            ? R"({"type": "AudioSource", "fields": {"clip": {"asset": "sounds/a.wav"}, "playOnAwake": false}},)"
            : "";
    LoadObjects(R"({"id": "gate", "name": "gate", "components": [)" + source +
                R"({"type": "BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2]}},
                    {"type": "TriggerSound", "fields": )" +
                triggerFields + R"(}]},
                  {"id": "radio", "name": "radio", "components": [
                    {"type": "AudioSource", "fields": {"clip": {"asset": "sounds/b.wav"}, "loop": true}}]},
                  {"id": "ball", "name": "ball", "transform": {"position": [10, 0, 0]}, "components": [
                    {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider"}]},
                  {"id": "other", "name": "other", "transform": {"position": [-10, 0, 0]}, "components": [
                    {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "SphereCollider"}]})");
    RunFrames(3);
    // The tests read a silent radio as "stopped by the trigger", which means nothing unless it was
    // playing before. ASSERT_TRUE returns without a value, so this function has to stay void.
    ASSERT_TRUE(SourceOf("radio").isPlaying());
  }
  // Moves the ball into the gate and runs the physics over it.
  void Enter(const std::string& ball) {
    // The ball is put straight at the centre of the box rather than pushed there, and the frames
    // that follow let the physics notice the overlap and call the trigger's handler.
    GameObject::Find(ball)->transform().set_position({0.0f, 0.0f, 0.0f});
    RunFrames(3);
  }
  bool GatePlays() { return SourceOf("gate").isPlaying(); }
  bool RadioPlays() { return SourceOf("radio").isPlaying(); }
};

TEST_F(TriggerSoundTest, WithoutAFilterAnyColliderPlaysTheSoundAndStopsTheOtherSource) {
  LoadTrigger(R"({"stopSource": {"ref": "radio"}})");
  // The gate's source has playOnAwake off, so it is silent until the trigger plays it.
  EXPECT_FALSE(GatePlays());
  Enter("other");
  EXPECT_TRUE(GatePlays());
  EXPECT_FALSE(RadioPlays());
}

TEST_F(TriggerSoundTest, WithAFilterOnlyThatColliderCountsUntilItsObjectIsDestroyed) {
  LoadTrigger(
      R"({"filter": {"ref": "ball", "component": "SphereCollider"}, "stopSource": {"ref": "radio"}})");
  // The wrong ball goes first, while the gate is still silent and the radio still plays. In the
  // other order the effects of the right ball would hide whether this one was ignored.
  Enter("other");
  EXPECT_FALSE(GatePlays());
  EXPECT_TRUE(RadioPlays()) << "nothing is stopped either";
  Enter("ball");
  EXPECT_TRUE(GatePlays());
  EXPECT_FALSE(RadioPlays());
}

TEST_F(TriggerSoundTest, AFilterWhoseObjectWasDestroyedLetsEveryColliderPlay) {
  LoadTrigger(R"({"filter": {"ref": "ball", "component": "SphereCollider"}})");
  // The filter was resolved to the ball's collider at load. Once that object is destroyed the
  // filter counts as not set, so the other ball is accepted.
  engine::Object::Destroy(GameObject::Find("ball"));
  Enter("other");
  EXPECT_TRUE(GatePlays());
  EXPECT_TRUE(RadioPlays()) << "no stopSource: it only plays";
}

TEST_F(TriggerSoundTest, WithoutItsOwnSourceItDoesNothing) {
  // The radio is named as stopSource and still plays on: without an own source the handler does
  // not get as far as stopping the other one, and it logs nothing.
  LoadTrigger(R"({"stopSource": {"ref": "radio"}})", false);
  Enter("other");
  EXPECT_TRUE(RadioPlays());
  EXPECT_EQ(log().lines().size(), 0u);
}

// The steps share one source, so their order matters. PlayClip2 comes first to show that it leaves
// the scene's 0.7 alone; PlayClip1 then sets 0, and the later clips keep that 0 because nothing
// restores the old value.
TEST_F(SoundScriptsTest, ClipSwitcherKeepsTheSourcesRolloffUntilTheFirstClipSetsItTo0) {
  LoadObjects(R"({"id": "jukebox", "name": "jukebox", "components": [
                   {"type": "AudioSource", "fields": {"playOnAwake": false, "rolloffFactor": 0.7}},
                   {"type": "ClipSwitcher", "fields": {"clip1": {"asset": "sounds/a.wav"},
                     "clip2": {"asset": "sounds/b.wav"}, "clip3": {"asset": "sounds/a.wav"}}}]})");
  GameObject& jukebox = *GameObject::Find("jukebox");
  engine::AudioSource& source = SourceOf("jukebox");
  struct Step {
    const char* message;
    const char* clip;
    float rolloff;
  };
  // The clips alternate between b.wav and a.wav, so each step has to change the source's clip.
  // PlayClip3 can share its file with clip1 because b.wav is playing in between.
  for (const Step step : {Step{"PlayClip2", "sounds/b.wav", 0.7f}, Step{"PlayClip1", "sounds/a.wav", 0.0f},
                          Step{"PlayClip2", "sounds/b.wav", 0.0f}, Step{"PlayClip3", "sounds/a.wav", 0.0f}}) {
    SCOPED_TRACE(step.message);
    jukebox.SendMessage(step.message);
    EXPECT_EQ(source.clip(), &Clip(step.clip));
    EXPECT_EQ(source.rolloffFactor(), step.rolloff);
    EXPECT_TRUE(source.isPlaying());
  }
}

TEST_F(SoundScriptsTest, HandlersOnAnObjectWithoutAnAudioSourceDoNothing) {
  // Only clip1 is given, so PlayClip2 and PlayClip3 meet an unset clip as well as the missing
  // source.
  LoadObjects(R"({"id": "bare", "name": "bare", "components": [
                   {"type": "MusicPlayer", "fields": {"musicClip": {"asset": "sounds/a.wav"}}},
                   {"type": "ClipSwitcher", "fields": {"clip1": {"asset": "sounds/a.wav"}}}]})");
  RunFrames(2);
  MusicPlayer::SetVolume(0.5f);
  for (const char* message : {"PlayClip1", "PlayClip2", "PlayClip3", "PlayClip4"}) {
    GameObject::Find("bare")->SendMessage(message);
  }
  EXPECT_EQ(log().lines().size(), 0u);
  // The shared volume changes even though this player has no source to pass it to.
  EXPECT_EQ(MusicPlayer::musicVolume, 0.5f);
}

}  // namespace
}  // namespace sound_test
