// Every level's drawing after a stray tap before the line's first point: on
// the opening panel in the middle of the screen, on the infield, or on the
// road behind the start, then a stroke from the start through the first three
// gates. A tap is a touch of its own, so the way from it to the start, which
// crosses the finish on some courses, is never tested: the line draws.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "game/game_state.hpp"
#include "game/screen_coords.hpp"
#include "race/draw_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/lap_tracker.hpp"
#include "race/player_resources.hpp"
#include "race/touch_raycaster.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/level_scene.hpp"
#include "tests/support/finger_path.hpp"
#include "widgets/vgui_button.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;
using testing_support::TapScript;

enum class TapPlace { Middle, Infield, BehindTheStart };

// The opening panel is up and ready for the tap by then; the stroke comes after the tap's release.
constexpr double kTapTime = 0.5;
constexpr double kStrokeTime = 1.0;
constexpr double kFingerSpeed = 150.0;
// The grid, in pixels, searched for an infield point.
constexpr float kSearchStep = 4.0f;

Vector3 GroundUnder(GameScreenRunner& runner, Vector2 p) {
  return runner.groundMap->ScreenToWorld(ScreenCoords::PixelsToNormalized(p, GameState::referenceScreen, false));
}

// A button of the race screen under the pixel, which a tap would press.
bool ControlAt(GameScreenRunner& runner, Vector2 p) {
  const TouchRaycaster& rays = *runner.drawState->touchRaycaster;
  const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(Vector3(p.x, p.y, 0.0f));
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, rays.rayLength, rays.layerMask)) {
    if (hit.collider && hit.collider->GetComponent<VGUIButton>() != nullptr) return true;
  }
  return false;
}

// Off the road and clear of every control, nearest the middle of the gates: the infield of a loop.
Vector2 Infield(GameScreenRunner& runner) {
  Vector2 middle;
  for (const auto& gate : runner.lapTracker->checkPoints)
    middle += race_test::PointerOver(runner, gate->transform().position());
  middle = middle / static_cast<float>(runner.lapTracker->checkPoints.size());
  Vector2 best = middle;
  float nearest = std::numeric_limits<float>::infinity();
  for (float x = kSearchStep; x < GameState::referenceScreen.x; x += kSearchStep) {
    for (float y = kSearchStep; y < GameState::referenceScreen.y; y += kSearchStep) {
      const Vector2 p(x, y);
      const float distance = Vector2::Distance(p, middle);
      if (distance >= nearest || race_test::IsRoad(runner.groundMap->Surface(GroundUnder(runner, p))) ||
          ControlAt(runner, p)) {
        continue;
      }
      best = p;
      nearest = distance;
    }
  }
  return best;
}

Vector2 TapPoint(GameScreenRunner& runner, TapPlace place) {
  switch (place) {
    case TapPlace::Middle:
      return GameState::referenceScreen / 2.0f;
    case TapPlace::Infield:
      return Infield(runner);
    case TapPlace::BehindTheStart:
      return race_test::BehindTheFinish(runner);
  }
  return {};
}

const char* PlaceName(TapPlace place) {
  switch (place) {
    case TapPlace::Middle:
      return "Middle";
    case TapPlace::Infield:
      return "Infield";
    case TapPlace::BehindTheStart:
      return "BehindTheStart";
  }
  return "";
}

class LevelFirstTouch : public race_test::LevelScene,
                        public ::testing::WithParamInterface<std::tuple<std::string, TapPlace>> {
 protected:
  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
};

TEST_P(LevelFirstTouch, ATapBeforeTheStrokeFromTheStartCostsNoTurn) {
  const auto& [key, place] = GetParam();
  GameScreenRunner* course = LoadLevel(key);
  if (course == nullptr) return;
  GameScreenRunner& runner = *course;
  ASSERT_GT(runner.lapTracker->checkPoints.size(), 3u);
  const Vector2 tap = TapPoint(runner, place);
  ASSERT_FALSE(ControlAt(runner, tap)) << "a control stands under the tap at " << tap.x << ", " << tap.y;
  const testing_support::FingerStroke stroke =
      testing_support::FingerPath(race_test::CourseStrokeThrough(runner, 3, kFingerSpeed), kStrokeTime);
  engine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
      engine::detail::InputScript::Parse(TapScript(kTapTime, tap) + stroke.script, "first touch")));
  RunUntil(stroke.endTime + 0.1);

  const DrawState& draw = *runner.drawState;
  EXPECT_TRUE(runner.IsInDrawState());
  EXPECT_EQ(draw.playerIndex, 0);
  EXPECT_TRUE(draw.mayDraw) << "the turn is still open";
  EXPECT_GT(runner.GetPlayer(0).GetPath().GetCount(), 2);
  // The line's smoothing lags a little behind the finger, which stops just past the third gate.
  EXPECT_GE(runner.lapTracker->next, 2) << "the line passed the first gates, in order";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelFirstTouch,
    ::testing::Combine(::testing::ValuesIn(race_test::LevelKeys()),
                       ::testing::Values(TapPlace::Middle, TapPlace::Infield, TapPlace::BehindTheStart)),
    [](const auto& info) { return std::get<0>(info.param) + PlaceName(std::get<1>(info.param)); });

}  // namespace
