// Reading clip files: what they may say, and how a bad one is reported.

#include <gtest/gtest.h>

#include "engine/animation/animation_clip_file.hpp"
#include "engine/core/errors.hpp"
#include "tests/support/file_bytes.hpp"

namespace animation_test {
namespace {

using engine::AnimatedProperty;
using engine::WrapMode;
using engine::detail::ReadAnimationClip;

// The first curve gives no path and is found under "", the object itself; the second is found only
// under "Arm/Hand".
TEST(AnimationClipFile, ReadsCurvesOnPathsWithTheirInterpolationLengthAndWrapMode) {
  const auto clip = ReadAnimationClip(R"({
    "wrapMode": "PingPong",
    "curves": [
      {"property": "localScale.y", "keys": [[0, 1], [0.5, 2]]},
      {"path": "Arm/Hand", "property": "color.a", "interpolation": "smooth", "keys": [[0.25, 0], [1.5, 1]]}
    ]})");
  EXPECT_EQ(clip->wrapMode(), WrapMode::PingPong);
  // With no "length" in the file, the clip lasts until the latest key of all its curves: 1.5 from
  // the second, not 0.5 from the first.
  EXPECT_FLOAT_EQ(clip->length(), 1.5f);
  ASSERT_NE(clip->GetCurve("", AnimatedProperty::ScaleY), nullptr);
  // Half way between the keys (0, 1) and (0.5, 2): 1 + 0.25 / 0.5 * (2 - 1) = 1.5.
  EXPECT_FLOAT_EQ(clip->GetCurve("", AnimatedProperty::ScaleY)->Evaluate(0.25f), 1.5f);
  const engine::AnimationCurve* alpha = clip->GetCurve("Arm/Hand", AnimatedProperty::ColorA);
  ASSERT_NE(alpha, nullptr);
  EXPECT_EQ(alpha->interpolation(), engine::CurveInterpolation::Smooth);
  // Path and property must both match: the hand has alpha but no red, and its alpha does not count
  // for "".
  EXPECT_EQ(clip->GetCurve("Arm/Hand", AnimatedProperty::ColorR), nullptr);
  EXPECT_EQ(clip->GetCurve("", AnimatedProperty::ColorA), nullptr);

  // The mode may also be a number, but only one that stands for a mode: 8 is read here, while 3 is
  // refused in the next test.
  EXPECT_EQ(ReadAnimationClip(R"({"wrapMode": 8, "curves": []})")->wrapMode(), WrapMode::ClampForever);
  EXPECT_EQ(ReadAnimationClip(R"({"curves": []})")->wrapMode(), WrapMode::Default);
  EXPECT_FLOAT_EQ(ReadAnimationClip(R"({"length": 3, "curves": []})")->length(), 3.0f);
}

TEST(AnimationClipFile, ABadFileNamesWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message is a fragment, so the rest of the wording may change. 1e39 is valid JSON but
  // beyond the largest float, about 3.4e38. The last text has faults in both curves, and the error
  // must be about curves[0].
  const Case cases[] = {
      {"[1, 2]", "a clip file holds one object"},
      {"{", "not valid JSON"},
      {R"({"curves": [], "speed": 2})", "unknown key \"speed\""},
      {R"({"wrapMode": "Sometimes", "curves": []})", "wrapMode: expected Default"},
      {R"({"wrapMode": 3, "curves": []})", "wrapMode: expected Default"},
      {R"({"length": 1, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 1]]}]})",
       "length: shorter than the clip's last key"},
      {R"({"curves": [{"property": "localRotation.x", "keys": [[0, 0]]}]})",
       "curves[0]: cannot animate \"localRotation.x\""},
      {R"({"curves": [{"property": "localPosition.x", "keys": []}]})", "curves[0]: \"keys\" must list"},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [0, 1]]}]})",
       "curves[0]: the key times"},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[0, "a"]]}]})",
       "curves[0].keys[0]: expected a number"},
      {R"({"curves": [{"property": "localPosition.x", "keys": [[0, 1e39]]}]})",
       "curves[0].keys[0]: the number is out"},
      {R"({"curves": [{"property": "localPosition.x", "interpolation": "cubic", "keys": [[0, 0]]}]})",
       "curves[0].interpolation: expected"},
      {R"({"curves": [{}, {"property": "localPosition.x", "keys": [[0, 0]], "ease": 1}]})",
       "curves[0]: \"property\" must name"},
  };
  for (const Case& c : cases) {
    try {
      ReadAnimationClip(c.text);
      // Reached only when nothing was thrown. Unlike FAIL, this does not return, so the remaining
      // cases still run.
      ADD_FAILURE() << "read: " << c.text;
    } catch (const engine::FormatError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

TEST(AnimationClipFile, TheDemoClipSlidesAcrossAndLoops) {
  const auto clip = ReadAnimationClip(testing_support::FileBytes("assets/clips/demo_slide.json"));
  EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
  // The slide is centred on the origin: x is -1.5 at 0 s, 0 at 1 s and 1.5 at 2 s, where the loop
  // starts over.
  EXPECT_FLOAT_EQ(clip->GetCurve("", AnimatedProperty::PositionX)->Evaluate(0.0f), -1.5f);
  EXPECT_FLOAT_EQ(clip->GetCurve("", AnimatedProperty::PositionX)->Evaluate(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(clip->GetCurve("", AnimatedProperty::PositionX)->Evaluate(2.0f), 1.5f);
  EXPECT_FLOAT_EQ(clip->GetCurve("", AnimatedProperty::PositionY)->Evaluate(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(clip->GetCurve("", AnimatedProperty::PositionZ)->Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace animation_test
