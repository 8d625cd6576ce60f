// The movie surface at start-up: the still at the two lowest quality levels whatever its switches say,
// the movie set to loop and started as they say above them, and the still where the material holds no
// movie.

#include <gtest/gtest.h>

#include <typeinfo>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/movie_texture.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "scenery/movie_surface.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::GameObject;

// Loads a screen object whose MovieSurface picks between a movie and a still material, then reads
// the outcome from the renderer, the movie texture and the audio source. Each Switches value goes
// into the scene text, except the quality, which is global and must be set before the scene loads.
// The parameterised test covers the quality levels and switches with a good clip, and two further
// tests reach the still through a material without a usable movie.
struct Switches {
  int quality;
  bool playOnStart;
  bool loopMovie;
  bool playAudio;
};

// One row of the table: the switches put in and the four results expected after the first frame.
struct Surface {
  Switches switches;
  bool fallbackShown;
  bool loops;
  bool plays;
  bool audioPlays;
};

// WithParamInterface is a second base, so the same fixture serves the TEST_P and the TEST_F tests;
// GetParam may be called only in the former.
class MovieSurfaceTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Surface> {
 protected:
  // The data files are written before any scene loads, and a test may overwrite one of them before
  // it calls LoadSurface.
  MovieSurfaceTest() {
    RegisterSceneryTypes();
    WriteData("movies/clip.ogv", engine::detail::ReadFileBytes("tests/data/fuzz/movie/seed_32x32.ogv"));
    WriteData("textures/still.png", engine::detail::ReadFileBytes("assets/textures/menu/backdrop_still.png"));
    WriteData("sounds/click.wav", engine::detail::ReadFileBytes("assets/sounds/click.wav"));
    WriteData("materials/movie.json", R"({"shader": "Unlit/Texture", "mainTexture": "movies/clip.ogv"})");
    WriteData("materials/picture.json", R"({"shader": "Unlit/Texture", "mainTexture": "textures/still.png"})");
    // Same content as picture.json under another path, so a comparison of material addresses tells
    // the fallback from the picture material the renderer started with.
    WriteData("materials/still.json", R"({"shader": "Unlit/Texture", "mainTexture": "textures/still.png"})");
  }
  ~MovieSurfaceTest() override { engine::QualitySettings::set_currentLevel(kDefaultQuality); }

  void LoadSurface(const Switches& surface, const std::string& material = "materials/movie.json") {
    engine::QualitySettings::set_currentLevel(surface.quality);
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    // The audio source has playOnAwake off, so a sound heard in a test was started by the surface
    // and not by the source itself.
    WriteScene("s", std::string(R"({"objects": [{"id": "screen", "name": "screen", "components": [
        {"type": "MeshFilter", "fields": {"mesh": "Quad"}},
        {"type": "MeshRenderer", "fields": {"material": {"asset": ")") + material + R"("}}},
        {"type": "AudioSource", "fields": {"playOnAwake": false, "clip": {"asset": "sounds/click.wav"}}},
        {"type": "MovieSurface", "fields": {"fallbackMaterial": {"asset": "materials/still.json"},
            "playOnStart": )" + flag(surface.playOnStart) + R"(, "loopMovie": )" + flag(surface.loopMovie) +
                               R"(, "playAudio": )" + flag(surface.playAudio) + "}}]}]}");
    Load("s");
    RunFrames(1);
  }

  static engine::Material* Shown() {
    return GameObject::Find("screen")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  }
  engine::Material& Loaded(const std::string& path) {
    // The cast is unchecked and relies on the type passed to LoadAsset. The address comparisons in
    // the tests need the store to return the same object for the same path that the scene used.
    return static_cast<engine::Material&>(engine().assets().LoadAsset(path, typeid(engine::Material)));
  }
  static bool AudioPlays() { return GameObject::Find("screen")->GetComponent<engine::AudioSource>()->isPlaying(); }

  static constexpr int kDefaultQuality = 3;
};

TEST_P(MovieSurfaceTest, ShowsTheStillOrSetsUpTheMovieByQualityAndSwitches) {
  const Surface& surface = GetParam();
  LoadSurface(surface.switches);
  // A cast to a reference throws when the texture is no movie, which fails the test here instead
  // of going on with a null pointer.
  auto& movie = dynamic_cast<engine::MovieTexture&>(*Loaded("materials/movie.json").mainTexture());
  EXPECT_EQ(Shown() == &Loaded("materials/still.json"), surface.fallbackShown);
  // The movie is checked even where the still is shown: at quality 0 with every switch on it must
  // be neither looping nor playing.
  EXPECT_EQ(movie.loop(), surface.loops);
  EXPECT_EQ(movie.isPlaying(), surface.plays);
  EXPECT_EQ(GameObject::Find("screen")->GetComponent<MovieSurface>()->IsPlaying(), surface.plays);
  EXPECT_EQ(AudioPlays(), surface.audioPlays);
  EXPECT_TRUE(log().lines().empty());
}

// The third row sets loopMovie and playAudio without playOnStart: the loop flag is still applied,
// but the sound stays silent because the movie is not started. The fourth starts the movie with
// playAudio off, so it plays without sound.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovieSurfaceTest,
    ::testing::Values(
        // quality, playOnStart, loopMovie, playAudio -> still, loops, plays, audio plays
        Surface{{0, true, true, true}, true, false, false, false},
        Surface{{1, true, true, true}, true, false, false, false},
        Surface{{2, false, true, true}, false, true, false, false},
        Surface{{2, true, false, false}, false, false, true, false},
        Surface{{5, true, true, true}, false, true, true, true}));

// A picture where the movie belongs is the scene's mistake: said once, and the still shown.
TEST_F(MovieSurfaceTest, APictureInsteadOfAMovieShowsTheStill) {
  // Quality 3 with every switch on would play a real movie, so the still shown here can come only
  // from the material.
  LoadSurface({3, true, true, true}, "materials/picture.json");
  EXPECT_EQ(Shown(), &Loaded("materials/still.json"));
  EXPECT_FALSE(GameObject::Find("screen")->GetComponent<MovieSurface>()->IsPlaying());
  EXPECT_FALSE(AudioPlays());
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_NE(log().lines().front().message.find("not a movie"), std::string::npos);
}

// A damaged clip is refused when its material loads: one line names the file, and the still shows.
TEST_F(MovieSurfaceTest, ADamagedClipGivesOneLineAndTheStill) {
  const std::string clip = engine::detail::ReadFileBytes("tests/data/fuzz/movie/seed_32x32.ogv");
  // Replaces the good clip from the constructor, so it must come before LoadSurface. Multiplying
  // before dividing keeps the cut exact to the byte: 900 bytes would become 600.
  WriteData("movies/clip.ogv", clip.substr(0, clip.size() * 2 / 3));
  LoadSurface({3, true, true, true});
  EXPECT_EQ(Shown(), &Loaded("materials/still.json"));
  EXPECT_FALSE(GameObject::Find("screen")->GetComponent<MovieSurface>()->IsPlaying());
  ASSERT_EQ(log().lines().size(), 1u);
  EXPECT_EQ(log().lines().front().level, engine::LogLevel::Error);
  // rfind with position 0 can match only at the start, so this tests that the message begins with
  // the file's path.
  EXPECT_EQ(log().lines().front().message.rfind("movies/clip.ogv: ", 0), 0u) << log().lines().front().message;
}

}  // namespace
