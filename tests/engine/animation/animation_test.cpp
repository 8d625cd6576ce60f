// The Animation component in a running scene: wrap modes, play and stop,
// named clips, sampling, and objects that do not take part in the scene.

#include <gtest/gtest.h>

#include "engine/animation/animation.hpp"
#include "engine/animation/animation_types.hpp"
#include "engine/core/errors.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/asset_store.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene_error.hpp"
#include "tests/support/engine_fixture.hpp"

namespace animation_test {
namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::WrapMode;

// clips/slide.json moves x from 0 to 2 in 2 s (so x is the clip time),
// clips/back.json from 2 to 0 in 1 s, clips/spin.json turns and stretches
// the child "Arm" and names a child that does not exist. Frames of 0.25 s.
class Animations : public testing_support::EngineTest {
 protected:
  // A quarter is exact in binary, so adding up frames brings no rounding: 4 frames are exactly 1
  // s.
  static constexpr double kFrame = 0.25;

  // The types are registered before any test loads a scene that names Animation, and the clip
  // files are written before anything refers to them.
  Animations() {
    engine::RegisterAnimationTypes();
    WriteData("clips/slide.json",
              R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}]})");
    WriteData("clips/back.json",
              R"({"curves": [{"property": "localPosition.x", "keys": [[0, 2], [1, 0]]}]})");
    // The same curve as slide.json, but with a mode of its own, so tests can tell the clip's mode
    // from the component's.
    WriteData(
        "clips/loop.json",
        R"({"wrapMode": "Loop", "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 2]]}]})");
    WriteData("clips/spin.json", R"({"curves": [
      {"path": "Arm", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 90]]},
      {"path": "Arm", "property": "localScale.x", "interpolation": "smooth", "keys": [[0, 1], [1, 3]]},
      {"path": "Nope", "property": "localPosition.y", "keys": [[0, 5]]}
    ]})");
  }

  // Loads one object "box" (child "Arm") with an Animation of these fields.
  Animation& LoadBox(const std::string& fields, bool active = true) {
    // The fields text is pasted in unchanged, so it must be a complete JSON object. Arm starts
    // with 10 degrees about x, which lets a test see whether a curve on y leaves that angle alone.
    WriteScene("s", std::string(R"({"objects": [{"id": "box", "name": "box", "active": )") +
                        (active ? "true" : "false") + R"(, "components": [{"type": "Animation", "fields": )" +
                        fields +
                        R"(}]}, {"id": "arm", "name": "Arm", "parent": "box",
                                "transform": {"rotation": [10, 0, 0]}}]})");
    Load("s");
    // Relies on box being listed before its child, and so coming first in the scene's order. The
    // reference is good only while the loaded scene keeps the object.
    return *engine().scene().ObjectsInOrder().front()->GetComponent<Animation>();
  }
  AnimationClip& Clip(const std::string& path) {
    // The cast fits because the asset is requested as an AnimationClip. Tests compare the
    // addresses of these results, so asking twice for one path has to give the same object.
    return static_cast<AnimationClip&>(engine().assets().LoadAsset(path, typeid(AnimationClip)));
  }
  static float X(const Animation& animation) { return animation.transform().localPosition().x; }
  void Frames(int count) { RunFrames(count, kFrame); }
};

struct WrapCase {
  WrapMode mode;
  float xAt1;
  float xAt2_5;
  float xAt3_5;
  // Separates modes that show the same pose: Once and Default have ended by then, while
  // ClampForever holds the last frame and still counts as playing.
  bool playingAt3_5;
};

class WrapModes : public Animations, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapModes, PositionsAtKnownTimes) {
  const WrapCase c = GetParam();
  Animation& animation = LoadBox(R"({"clip": {"asset": "clips/slide.json"}, "wrapMode": )" +
                                 std::to_string(static_cast<int>(c.mode)) + "}");
  EXPECT_TRUE(animation.isPlaying());
  EXPECT_EQ(X(animation), 0.0f);
  // Frame counts add up: 4 frames reach 1 s, 6 more reach 2.5 s and the last 4 reach 3.5 s.
  Frames(4);
  EXPECT_FLOAT_EQ(X(animation), c.xAt1);
  Frames(6);
  EXPECT_FLOAT_EQ(X(animation), c.xAt2_5);
  Frames(4);
  EXPECT_FLOAT_EQ(X(animation), c.xAt3_5);
  EXPECT_EQ(animation.isPlaying(), c.playingAt3_5);
  // The clip was given no name in the scene, so it goes by its file name without folder and
  // extension.
  EXPECT_EQ(animation.IsPlaying("slide"), c.playingAt3_5);
}

// The last argument names each case by its mode's number, which is unique within the list and uses
// only characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Modes, WrapModes,
                         testing::Values(WrapCase{WrapMode::Default, 1.0f, 2.0f, 2.0f, false},
                                         WrapCase{WrapMode::Once, 1.0f, 2.0f, 2.0f, false},
                                         WrapCase{WrapMode::Loop, 1.0f, 0.5f, 1.5f, true},
                                         WrapCase{WrapMode::PingPong, 1.0f, 1.5f, 0.5f, true},
                                         WrapCase{WrapMode::ClampForever, 1.0f, 2.0f, 2.0f, true}),
                         [](const auto& info) { return std::to_string(static_cast<int>(info.param.mode)); });

TEST_F(Animations, TheComponentsModeOverridesTheClipsOwnAndAppliesToClipsAddedBeforeIt) {
  Animation& animation = LoadBox(R"({"playAutomatically": false})");
  // The component has no mode of its own yet, so the clip's Loop counts: 10 frames are 2.5 s,
  // which wraps to 0.5.
  animation.AddClip(&Clip("clips/loop.json"), "show");
  ASSERT_TRUE(animation.Play("show"));
  Frames(10);
  EXPECT_FLOAT_EQ(X(animation), 0.5f);  // the clip's own Loop

  // Set after AddClip on purpose: the clip already in the list must follow the new mode at the
  // next Play, and so stop at 2 instead of wrapping.
  animation.set_wrapMode(WrapMode::ClampForever);
  ASSERT_TRUE(animation.Play("show"));
  Frames(10);
  EXPECT_FLOAT_EQ(X(animation), 2.0f);
  EXPECT_TRUE(animation.IsPlaying("show"));
}

TEST_F(Animations, StopKeepsThePoseAndSamplingAtZeroPutsTheFirstFrameBack) {
  Animation& animation = LoadBox(R"({"clip": {"asset": "clips/slide.json"}})");
  Frames(4);
  animation.Stop();
  EXPECT_FALSE(animation.isPlaying());
  // Another second passes after Stop, yet neither the pose nor the clip time moves on from 1 s.
  Frames(4);
  EXPECT_FLOAT_EQ(X(animation), 1.0f);
  EXPECT_FLOAT_EQ(animation.time(), 1.0f);

  GameObject& box = animation.gameObject();
  // Sampling writes the pose for the given time straight to the object. It works here although the
  // component is stopped.
  box.SampleAnimation(*animation.clip(), 1.5f);
  EXPECT_FLOAT_EQ(X(animation), 1.5f);
  box.SampleAnimation(*animation.clip(), 7.0f);  // Default clamps to the clip
  EXPECT_FLOAT_EQ(X(animation), 2.0f);
  box.SampleAnimation(*animation.clip(), 0.0f);
  EXPECT_FLOAT_EQ(X(animation), 0.0f);
  box.SampleAnimation(Clip("clips/loop.json"), 2.5f);  // a Loop clip wraps
  EXPECT_FLOAT_EQ(X(animation), 0.5f);
}

TEST_F(Animations, PlayByNameSwitchesClipsAndAlwaysStartsAgain) {
  Animation& animation =
      LoadBox(R"({"clip": {"asset": "clips/slide.json"}, "clips": [{"asset": "clips/back.json"}]})");
  EXPECT_EQ(animation.GetClip("slide"), &Clip("clips/slide.json"));
  EXPECT_EQ(animation.GetClip("back"), &Clip("clips/back.json"));
  EXPECT_EQ(animation.GetClip("gone"), nullptr);
  animation.AddClip(&Clip("clips/slide.json"), "hide");
  animation.AddClip(&Clip("clips/back.json"), "hide");  // replaces
  EXPECT_EQ(animation.GetClip("hide"), &Clip("clips/back.json"));

  Frames(4);
  // The pose changes within Play itself, without waiting for a frame: x jumps from 1, where slide
  // had brought it, to 2, the first key of back.json.
  ASSERT_TRUE(animation.Play("hide"));
  EXPECT_FLOAT_EQ(X(animation), 2.0f);  // its first frame, at once
  EXPECT_TRUE(animation.IsPlaying("hide"));
  EXPECT_FALSE(animation.IsPlaying("slide"));
  Frames(2);
  EXPECT_FLOAT_EQ(X(animation), 1.0f);
  // Playing the clip that is already running starts it over. One frame later x is 2 - 0.5 = 1.5;
  // had it gone on from 0.5 s, x would be 0.5.
  ASSERT_TRUE(animation.Play("hide"));
  Frames(1);
  EXPECT_FLOAT_EQ(X(animation), 1.5f);
  // With the frame before, this makes 4 frames, the full 1 s of back.json, so the clip reaches its
  // last key and ends.
  Frames(3);
  EXPECT_FLOAT_EQ(X(animation), 0.0f);
  EXPECT_FALSE(animation.isPlaying());

  ASSERT_TRUE(animation.Play());  // the default clip, from its start
  EXPECT_TRUE(animation.IsPlaying("slide"));
  EXPECT_EQ(X(animation), 0.0f);
  // An unknown name returns false and logs one warning, and the clip that is playing goes on
  // undisturbed.
  EXPECT_FALSE(animation.Play("gone"));
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "Animation on 'box' has no clip named 'gone'"), 1);
  EXPECT_TRUE(animation.IsPlaying("slide"));
  EXPECT_THROW(animation.AddClip(nullptr, "x"), engine::ArgumentError);
}

TEST_F(Animations, PlayingOnAnInactiveObjectDoesNothingAndActivationPlaysAutomatically) {
  Animation& animation = LoadBox(R"({"clip": {"asset": "clips/slide.json"}})", false);
  animation.AddClip(&Clip("clips/back.json"), "hide");
  // No clip used here ever gives x = 5, so any pose written while the object is inactive would
  // show.
  animation.transform().set_localPosition(engine::Vector3(5.0f, 0.0f, 0.0f));
  EXPECT_FALSE(animation.Play());
  EXPECT_FALSE(animation.Play("hide"));
  EXPECT_FALSE(animation.isPlaying());
  Frames(2);
  EXPECT_EQ(X(animation), 5.0f);
  // Playing on an inactive object is refused silently, unlike an unknown clip name, which logs a
  // warning.
  EXPECT_TRUE(log().lines().empty());

  // Activation starts the default clip from its beginning, not the "hide" clip that was asked for
  // while inactive. Two frames later x is 0.5, so the 5 set above has been overwritten.
  animation.gameObject().set_active(true);
  EXPECT_TRUE(animation.IsPlaying("slide"));
  Frames(2);
  EXPECT_FLOAT_EQ(X(animation), 0.5f);
  // Deactivating ends playback but leaves the pose where it was.
  animation.gameObject().set_active(false);
  EXPECT_FALSE(animation.isPlaying());
  Frames(2);
  EXPECT_FLOAT_EQ(X(animation), 0.5f);
}

TEST_F(Animations, ADisabledComponentHoldsItsTime) {
  Animation& animation = LoadBox(R"({"clip": {"asset": "clips/slide.json"}})");
  Frames(2);
  // Unlike deactivating the object, disabling the component only pauses: the clip still counts as
  // playing, the 4 frames in between add nothing, and it goes on from 0.5 s to 1 s.
  animation.set_enabled(false);
  Frames(4);
  EXPECT_FLOAT_EQ(X(animation), 0.5f);
  EXPECT_TRUE(animation.isPlaying());
  animation.set_enabled(true);
  Frames(2);
  EXPECT_FLOAT_EQ(X(animation), 1.0f);
}

TEST_F(Animations, CurvesOnAChildTurnAndScaleItKeepingWhatTheyDoNotAnimate) {
  Animation& animation = LoadBox(R"({"clip": {"asset": "clips/spin.json"}})");
  Frames(2);
  const engine::Transform& arm = *animation.transform().GetChild(0);
  // Half a second into the clip y is at 45 degrees, while x keeps the 10 from the scene. Comparing
  // by angle allows for rounding and for the two quaternions that describe one rotation.
  EXPECT_LT(engine::Quaternion::Angle(arm.localRotation(), engine::Quaternion::Euler(10.0f, 45.0f, 0.0f)),
            0.01f);
  EXPECT_FLOAT_EQ(arm.localScale().x, 2.0f);  // half way, however it eases
  EXPECT_FLOAT_EQ(arm.localScale().y, 1.0f);
  // The clip has no curve for the object itself, so its own position must stay untouched.
  EXPECT_EQ(animation.transform().localPosition(), engine::Vector3::zero());
  Frames(2);
  EXPECT_LT(engine::Quaternion::Angle(arm.localRotation(), engine::Quaternion::Euler(10.0f, 90.0f, 0.0f)),
            0.01f);
  EXPECT_FLOAT_EQ(arm.localScale().x, 3.0f);
}

TEST_F(Animations, ColourCurvesColourTheRenderersOwnMaterialOnly) {
  // Must come before Load, because this scene uses MeshRenderer, which the fixture does not
  // register.
  engine::RegisterRenderTypes();
  WriteData("materials/paint.json", R"({"shader": "Unlit/Color", "color": [1, 1, 1, 1]})");
  WriteData("clips/fade.json", R"({"curves": [
    {"property": "color.r", "keys": [[0, 1], [1, 0]]},
    {"property": "color.a", "keys": [[0, 0], [1, 1]]}]})");
  // The objects lit and other refer to the same material file, but only lit is animated. The
  // object plain plays the colour clip without a renderer, which must not disturb the run.
  WriteScene("s", R"({"objects": [
    {"id": "lit", "name": "lit", "components": [
      {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/paint.json"}}},
      {"type": "Animation", "fields": {"clip": {"asset": "clips/fade.json"}}}]},
    {"id": "other", "name": "other", "components": [
      {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/paint.json"}}}]},
    {"id": "plain", "name": "plain", "components": [
      {"type": "Animation", "fields": {"clip": {"asset": "clips/fade.json"}}}]}
  ]})");
  Load("s");
  Frames(2);
  // Two frames are 0.5 s: red has fallen from 1 to 0.5 and alpha has risen from 0 to 0.5, while
  // green and blue, which have no curves, keep the 1 from the file.
  const engine::Color lit = GameObject::Find("lit")->GetComponent<engine::Renderer>()->material()->color();
  EXPECT_FLOAT_EQ(lit.r, 0.5f);
  EXPECT_FLOAT_EQ(lit.g, 1.0f);
  EXPECT_FLOAT_EQ(lit.b, 1.0f);
  EXPECT_FLOAT_EQ(lit.a, 0.5f);
  // Reads the shared material itself. If the clip had written to it instead of to lit's own, red
  // and alpha would be 0.5 here as well.
  const engine::Color other =
      GameObject::Find("other")->GetComponent<engine::Renderer>()->sharedMaterial()->color();
  EXPECT_FLOAT_EQ(other.r, 1.0f);
  EXPECT_FLOAT_EQ(other.a, 1.0f);
}

TEST_F(Animations, ADamagedClipFailsTheSceneNamingTheFile) {
  WriteData("clips/bad.json", R"({"curves": [{"property": "size", "keys": [[0, 1]]}]})");
  try {
    // The clip is read while the scene loads, so the error comes from this call and not from a
    // later Play. It has to arrive as a SceneError that names the file in front of the reader's
    // own message.
    LoadBox(R"({"clip": {"asset": "clips/bad.json"}})");
    FAIL() << "the scene loaded";
  } catch (const engine::SceneError& error) {
    EXPECT_NE(std::string(error.what()).find("clips/bad.json: curves[0]: cannot animate \"size\""),
              std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace animation_test
