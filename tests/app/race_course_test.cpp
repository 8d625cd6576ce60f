// The test course with the real race screen: it loads without a complaint into the drawing phase, its
// camera, corners, surface map, gates and start agree with one another, and a screenshot shows the track,
// the start markers and the drawing panel's buttons (written to the build folder as race_course.png).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/math/ray.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_info.hpp"
#include "game/game_state.hpp"
#include "game/screen_coords.hpp"
#include "lines/level_paths.hpp"
#include "online/online_types.hpp"
#include "race/car.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "race/material_cycler.hpp"
#include "race/player_resources.hpp"
#include "race/race_types.hpp"
#include "race/tutorial.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scene_objects.hpp"
#include "tests/support/screen_picture.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/vgui_message_element.hpp"
#include "widgets/widget_types.hpp"

namespace {

using testing_support::Named;

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A mask has one bit for each layer, so this one lets a ray hit layer 8 alone, the layer the gates
// are checked to be on further down.
constexpr int kGateLayerMask = 1 << 8;

// The course's built-in line in pointer pixels (origin at the bottom left): it runs along the middle of
// the road, both laps.
std::vector<Vector2> CentreLine() {
  // A missing built-in line makes value() throw below, which fails the test instead of letting it
  // pass over an empty line.
  const std::optional<std::vector<PathPoint>> line = LevelPaths::GetPath("Quarry");
  std::vector<Vector2> points;
  for (const PathPoint& p : line.value()) points.emplace_back(p.x, p.y);
  return points;
}

// Loads the real course as a single-player race for each test. The types are registered and the
// level selected before the scene is loaded, and the five frames then bring the runner to the
// drawing state in which every test starts.
class QuarryCourse : public testing_support::EngineTest {
 protected:
  QuarryCourse() {
    UseGameAssets();
    RegisterRaceTypes();
    RegisterOnlineTypes();
    RegisterWidgetTypes();
    GameState::ResetModes();
    GameState::SetSinglePlayer();
    GameState::SelectLevelByKey("Quarry");
    Load("Quarry");
    RunFrames(5);
  }

  GameScreenRunner& Runner() { return *Named("Runner").GetComponent<GameScreenRunner>(); }
  // Follows the way a pointer position takes to the track: pixels of the reference screen are
  // normalized, then the ground map turns them into a world position.
  Vector3 Ground(Vector2 pointer) {
    return Runner().groundMap->ScreenToWorld(
        ScreenCoords::PixelsToNormalized(pointer, GameState::referenceScreen, false));
  }
};

TEST_F(QuarryCourse, LoadsWithoutAComplaintIntoTheDrawingPhaseWithOneRacer) {
  // Anything above Info logged while loading fails here and shows its message.
  for (const auto& line : log().lines()) {
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
  }
  GameScreenRunner& runner = Runner();
  EXPECT_TRUE(runner.IsInDrawState());
  ASSERT_EQ(runner.GetPlayers().size(), 1u);
  EXPECT_NE(runner.GetPlayer(0).GetCar(), nullptr);
  std::size_t gatesInScene = 0;
  for (GameObject* object : engine::detail::Engine::Current().scene().ObjectsInOrder()) {
    if (object->name().starts_with("Gate")) ++gatesInScene;
  }
  EXPECT_GE(gatesInScene, 10u);
  // The gates are counted by name in the scene and compared with the tracker's own list, so a gate
  // that is placed but not picked up shows as a difference.
  EXPECT_EQ(runner.lapTracker->checkPoints.size(), gatesInScene) << "the tracker found every gate";
  EXPECT_EQ(runner.lapTracker->laps, 2);
  EXPECT_FALSE(runner.tutorial->IsVisible()) << "Quarry is not the first level";
  const GameScreenGui& gui = *runner.gui;
  EXPECT_TRUE(gui.drawPanel->active());
  for (const GameObject* hidden :
       {gui.racePanel.get(), gui.finishBasePanel.get(), gui.singleResultPanel.get(),
        gui.onlineResultPanel.get(), &gui.waitingIndicator->gameObject()}) {
    EXPECT_FALSE(hidden->active()) << hidden->name();
  }
}

// A misspelt message would only be logged when the button is pressed.
TEST_F(QuarryCourse, EveryButtonAndPopupMessageHasAReceiverOnItsTarget) {
  // Every sender with a message is followed to its target, where at least one component's type
  // must have an operation of that name. The total is checked at the end because a scene without
  // senders would otherwise pass.
  int senders = 0;
  for (GameObject* object : engine::detail::Engine::Current().scene().ObjectsInOrder()) {
    for (const VGUIMessageElement* sender : object->GetComponents<VGUIMessageElement>()) {
      if (!sender->message) continue;
      ++senders;
      // Ends the test at a missing target, which the loop below would dereference.
      ASSERT_TRUE(sender->target) << object->name();
      bool received = false;
      for (const auto& component : sender->target->components()) {
        received = received ||
                   engine::TypeRegistry::Instance().Of(*component).FindOperation(*sender->message) != nullptr;
      }
      EXPECT_TRUE(received) << object->name() << " sends " << *sender->message;
    }
  }
  EXPECT_GE(senders, 11) << "nine buttons and the two go popups";
}

TEST_F(QuarryCourse, TheFlagPoolFindsTheFlagPicturesByTheServicesKeys) {
  MaterialCycler& pool = *Runner().gui->flagMaterials;
  for (const char* key : {"xx", "red", "blue", "green", "gold"}) {
    const engine::Material* flag = pool.GetMaterial(key);
    // An unknown key yields the fallback material, so a result other than the fallback shows that
    // the key was found; the texture name then shows that it is the right flag.
    ASSERT_NE(flag, pool.fallbackMaterial.get()) << key;
    EXPECT_EQ(flag->mainTexture()->name(), std::string("flag_") + key);
  }
  EXPECT_EQ(pool.GetMaterial("nowhere"), pool.fallbackMaterial.get());
}

// The ground map and the camera turn a pointer into a ground position independently. If they
// disagreed, a stroke would lie beside the road the player sees.
TEST_F(QuarryCourse, TheCameraSeesTheGroundBetweenTheCorners) {
  const engine::Camera& camera = *engine::Camera::main();
  const float groundHeight = Runner().cornerA->position().y;
  for (const Vector2 pointer : {Vector2(0, 320), Vector2(480, 0), Vector2(240, 160), Vector2(100, 250)}) {
    const engine::Ray ray = camera.ScreenPointToRay(Vector3(pointer.x, pointer.y, 0));
    // Distance along the ray to the ground plane: from height 10 with a direction y of -1 down to
    // height 0, it is (0 - 10) / -1 = 10. Height is fixed by this, so only x and z are compared.
    const float t = (groundHeight - ray.origin().y) / ray.direction().y;
    const Vector3 seen = ray.origin() + ray.direction() * t;
    const Vector3 mapped = Ground(pointer);
    EXPECT_NEAR(seen.x, mapped.x, 1e-3f) << pointer.x << " " << pointer.y;
    EXPECT_NEAR(seen.z, mapped.z, 1e-3f) << pointer.x << " " << pointer.y;
  }
}

// Casts a ray along each piece of the line and collects the gates it crosses. A gate that is
// missed, crossed once too often or met out of order makes the collected names differ from the
// expected two laps.
TEST_F(QuarryCourse, TheCentreLinePassesEveryGateInOrderOnNormalGround) {
  GameScreenRunner& runner = Runner();
  // The gates are activated before the first ray is cast at them.
  runner.lapTracker->ActivateCheckPoints();
  const std::vector<Vector2> line = CentreLine();
  std::vector<std::string> passed;
  for (std::size_t i = 1; i < line.size(); ++i) {
    const Vector3 from = Ground(line[i - 1]);
    const Vector3 to = Ground(line[i]);
    // A surface of 0 is plain road; larger values are ground that slows a car.
    EXPECT_EQ(runner.groundMap->Surface(to), 0.0f) << "road at " << line[i].x << " " << line[i].y;
    // The length keeps the ray to this one piece; a longer ray would count gates again that belong
    // to later pieces.
    auto hits =
        engine::Physics::RaycastAll(engine::Ray(from, to - from), (to - from).magnitude(), kGateLayerMask);
    // Nearest first.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
      passed.push_back(hit->collider->gameObject().name());
    }
  }
  std::vector<std::string> gates;
  // Built by number, so that Gate10 follows Gate9 and not Gate1 as it would when sorted by name.
  for (std::size_t i = 1; i <= runner.lapTracker->checkPoints.size(); ++i) gates.push_back("Gate" + std::to_string(i));
  std::vector<std::string> twoLaps = gates;
  twoLaps.insert(twoLaps.end(), gates.begin(), gates.end());
  EXPECT_EQ(passed, twoLaps);
  // Gates stand further apart than one drawn segment (16 px, half a unit).
  for (std::size_t i = 0; i < gates.size(); ++i) {
    const Vector3 a = Named(gates[i]).transform().position();
    // The remainder closes the ring: the last gate is measured against Gate1.
    const Vector3 b = Named(gates[(i + 1) % gates.size()]).transform().position();
    EXPECT_GT(Vector3::Distance(a, b), 0.5f) << gates[i];
    EXPECT_EQ(Named(gates[i]).layer(), 8);
  }
  // Off the road the ground slows the cars.
  EXPECT_GT(runner.groundMap->Surface(Ground(Vector2(240, 160))), 0.8f);
  // The spot before lies in the middle of the infield, this one near the top left corner of the
  // screen.
  EXPECT_GT(runner.groundMap->Surface(Ground(Vector2(30, 300))), 0.8f);
}

TEST_F(QuarryCourse, EveryRacerStartsOnTheRoadJustBeforeTheFirstGate) {
  GameScreenRunner& runner = Runner();
  // Ends the test early if there are fewer than two, since the start at index 1 is read at the
  // end.
  ASSERT_GE(runner.startPoints.size(), 2u);
  const Vector3 gate = Named("Gate1").transform().position();
  for (const auto& start : runner.startPoints) {
    EXPECT_EQ(runner.groundMap->Surface(start->position()), 0.0f);
    const Vector3 ahead = gate - start->position();
    EXPECT_LT(ahead.magnitude(), 2.0f);
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.99 allows
    // about 8 degrees off the gate's direction.
    EXPECT_GT(Vector3::Dot(start->forward(), ahead.normalized()), 0.99f) << "heading for the gate";
  }
  EXPECT_EQ(runner.GetPlayer(0).GetStart(), runner.startPoints[1].get()) << "the shared start";
}

TEST_F(QuarryCourse, ACarDrivesDownTheStraightOnTheGroundUntilTheOuterWallHoldsIt) {
  GameScreenRunner& runner = Runner();
  Car& car = *runner.GetPlayer(0).GetCar();
  car.Unfreeze();
  car.PlaceAt(*runner.startPoints[1]);
  // The bottom straight is driven to the left, towards the screen's left edge.
  car.SetTarget(Vector3(-20.0f, 0.0f, car.GetPosition().z));
  car.SetThrottle(1.0f);
  RunFrames(60);
  EXPECT_GT(car.GetSpeed(), 0.5f * Car::topSpeed) << "under way";
  // Against the wall the stuck check backs the car off now and then; it never gets through.
  float nearest = car.GetPosition().x;
  // Steps one frame at a time to keep the leftmost x reached, because at the last frame the car
  // may just have backed away from the wall.
  for (int frame = 0; frame < 420; ++frame) {
    RunFrames(1);
    nearest = std::min(nearest, car.GetPosition().x);
  }
  const Vector3 at = car.GetPosition();
  // The wall's position is its middle and its face lies 0.125 to the right. For a wall at x = -8
  // the face is at -7.875, and the car's leftmost x has to lie between -7.875 and -7.375.
  const float wallFace = Named("WallLeft").transform().position().x + 0.125f;
  EXPECT_LT(nearest, wallFace + 0.5f) << "it reached the wall";
  EXPECT_GT(nearest, wallFace) << "and the wall stopped it";
  EXPECT_NEAR(at.y, 0.08f, 0.02f) << "resting on the ground";
  EXPECT_GT(car.transform().up().y, 0.99f) << "upright";
}

// The course rendered offscreen at 960 x 640, a second in.
class QuarryPicture : public ::testing::Test {
 protected:
  // Runs the program once for the whole suite, with a preference file in a temporary folder so
  // that no saved data of a player is read or changed. A failed assertion here only leaves this
  // function, and picture stays null.
  static void SetUpTestSuite() {
    static testing_support::TempDir folder;
    const std::string file = testing_support::BuildPath("race_course.png").string();
    const auto run =
        testing_support::RunProgram(testing_support::BuildPath("app/slipmark").string(),
                                    {"--scene", "Quarry", "--screenshot", file, "--screenshot-frame", "60",
                                     "--prefs", folder.File("prefs.sqlite"), "--mute"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    picture = std::make_unique<testing_support::ScreenPicture>(file);
  }
  static inline std::unique_ptr<testing_support::ScreenPicture> picture;
};

// Each channel may be up to 11 away from 92, 94 and 100: (100, 100, 100) passes, while (110, 94,
// 100) fails on red.
bool Asphalt(int r, int g, int b) {
  return std::abs(r - 92) < 12 && std::abs(g - 94) < 12 && std::abs(b - 100) < 12;
}
// The quarry's dusty ground and its speckles.
bool Ground(int r, int g, int b) { return r > 140 && r < 200 && g > 125 && g < 180 && b > 100 && b < 150 && r > b + 25; }
// Blue has to stay below 90 here and above 100 for the ground, so no pixel counts as both.
bool Orange(int r, int g, int b) { return r > 180 && g > 70 && g < 170 && b < 90; }
bool White(int r, int g, int b) { return r > 230 && g > 230 && b > 230; }

TEST_F(QuarryPicture, ShowsTheTrackTheStartMarkersAndTheDrawPanelButtons) {
  // Null when the program run failed in the suite's setup.
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->width(), 960);
  // The corners are pointer pixels with the origin at the bottom left, on a screen 480 wide, while
  // atLeast counts pixels of the picture, which is twice as large each way. The bottom straight's
  // 80 by 14 thus covers 160 by 28 = 4480 picture pixels, of which 2500 must be asphalt; the rest
  // leaves room for markings and blended edges.
  struct Spot {
    const char* what;
    Vector2 low;
    Vector2 high;
    bool (*test)(int, int, int);
    int atLeast;
  };
  // The buttons stand in the infield, where the course tool places them on this course.
  const Spot spots[] = {
      {"the bottom straight", {200, 12}, {280, 26}, Asphalt, 2500},
      {"the top straight", {200, 298}, {280, 312}, Asphalt, 2500},
      {"the infield", {100, 118}, {130, 138}, Ground, 2000},
      {"the start markers", {98, 26}, {122, 50}, Orange, 500},
      {"the restart button", {95, 93}, {153, 109}, Orange, 2500},
      {"the restart button's text", {108, 94}, {140, 108}, White, 100},
      {"the menu button", {337, 75}, {389, 91}, Orange, 2500},
      {"the player panel button", {165, 92}, {182, 110}, Orange, 1000},
  };
  // Does not stop at the first miss, so one run names every spot that looks wrong.
  for (const Spot& spot : spots) {
    EXPECT_GE(picture->Count(spot.low, spot.high, spot.test), spot.atLeast) << spot.what;
  }
}

}  // namespace
