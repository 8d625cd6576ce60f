// Every level's course as the player first sees it, rendered offscreen a few frames into the drawing:
// the road shows in the course's road colour wherever its surface map has road, and the ground shows
// wherever the map has none; the gates in play show their markings and arrows point the way. The first level
// is also shot during its demonstration's replay: the finger's ring stands where this process's own run of
// the scene has the finger at that frame, and the markers of the line it draws lie behind it. Every level's
// race screen is shot at scale 1 and 2 while drawing and ready to race, its controls uncovered. The pictures
// stay in the build folder as course_<Key>.png, course_replay.png and race_screen_<Key>_<phase>_<scale>x.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/file_bytes.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/object_queue.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "tests/race/course_stroke.hpp"
#include "tests/race/level_scene.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/finger_path.hpp"
#include "tests/support/screen_picture.hpp"
#include "tests/support/screenshot.hpp"

namespace {

using engine::Vector2;
using testing_support::ScreenPicture;

// The intro popup has only begun to open by then.
constexpr int kDrawingFrame = 5;
// Four seconds into the replay, still in the demo line's first lap.
constexpr int kReplayFrame = 600;
// The demonstration has been drawn, raced and closed by then, and the player's own turn has begun.
constexpr int kOwnTurnAfterTheDemonstration = 70 * 60;

// A pixel shows a colour of the course when each channel is this close to it: the track picture is
// drawn unlit, and only its stretch blends neighbouring colours.
constexpr int kColourTolerance = 16;
// The surface map counts as road (or as ground) at a point only when it does at this distance
// around it too, so that the kerbs and the blended edge are left out.
constexpr float kClearance = 4.0f;
// The grid of sample points, in reference pixels.
constexpr float kSampleStep = 6.0f;

// The scene's frame, played with the input script's events (none when it is empty), at that scale.
ScreenPicture ShootPlaying(const std::string& scene, int frame, const std::string& name,
                           const std::string& script, int scale = 2) {
  testing_support::ScreenshotRun run;
  run.frame = frame;
  run.file = testing_support::BuildPath(name).string();
  run.scale = scale;
  run.script = script;
  run.more = {"--scene", scene};
  return testing_support::Screenshot(run);
}

// With taps, a tap in the screen's middle every second up to that game time: it dismisses the notices and
// starts the demonstration's race.
ScreenPicture Shoot(const std::string& scene, int frame, const std::string& name, double tapsUntil = 0.0) {
  std::string taps;
  for (int second = 1; second <= tapsUntil; ++second) {
    taps += testing_support::TapScript(second, Vector2(240.0f, 160.0f));
  }
  return ShootPlaying(scene, frame, name, taps);
}

using Colour = std::array<int, 3>;

bool Near(int r, int g, int b, const Colour& colour) {
  return std::abs(r - colour[0]) <= kColourTolerance && std::abs(g - colour[1]) <= kColourTolerance &&
         std::abs(b - colour[2]) <= kColourTolerance;
}

// The colours the course description gives its track picture.
struct CourseLook {
  Colour road;
  Colour ground;
  Colour groundSpeckle;

  bool ShowsRoad(int r, int g, int b) const { return Near(r, g, b, road); }
  bool ShowsGround(int r, int g, int b) const {
    return Near(r, g, b, ground) || Near(r, g, b, groundSpeckle);
  }
};

CourseLook ReadLook(const std::string& key) {
  const std::string file = "assets/courses/" + key + ".json";
  const nlohmann::json look = nlohmann::json::parse(engine::detail::ReadFileBytes(file)).at("look");
  return {look.at("road").get<Colour>(), look.at("ground").get<Colour>(),
          look.at("groundSpeckle").get<Colour>()};
}

// The level's surface map, stretched over the reference screen as the scene stretches it.
class SurfaceMap {
 public:
  explicit SurfaceMap(const std::string& key) {
    const std::string file = "assets/textures/courses/" + key + "_surface.png";
    image_ = engine::detail::DecodeImage(engine::detail::ReadFileBytes(file), file);
  }

  // Road is white, the ground around it dark grey.
  bool Road(Vector2 p) const {
    const int x = std::clamp(static_cast<int>(p.x / 480.0f * image_.width), 0, image_.width - 1);
    const int y = std::clamp(static_cast<int>(p.y / 320.0f * image_.height), 0, image_.height - 1);
    const std::size_t at = 4 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                                static_cast<std::size_t>(x));
    return image_.rgba[at] > 127;
  }
  // All road (or all ground) within kClearance of p.
  bool Clear(Vector2 p, bool road) const {
    for (const float dx : {-kClearance, 0.0f, kClearance}) {
      for (const float dy : {-kClearance, 0.0f, kClearance}) {
        if (Road(p + Vector2(dx, dy)) != road) return false;
      }
    }
    return true;
  }

 private:
  engine::detail::DecodedImage image_;
};

// The picture's pixels around the sample points of one kind, and how many of them show the road's
// and the ground's colours.
struct Tally {
  int samples = 0;
  int pixels = 0;
  int road = 0;
  int ground = 0;

  double RoadShare() const { return static_cast<double>(road) / pixels; }
  double GroundShare() const { return static_cast<double>(ground) / pixels; }
};

class CourseScreenshot : public ::testing::TestWithParam<std::string> {};

TEST_P(CourseScreenshot, ShowsTheRoadWhereTheSurfaceMapHasItAndTheGroundElsewhere) {
  const std::string& key = GetParam();
  const CourseLook look = ReadLook(key);
  const SurfaceMap map(key);
  const ScreenPicture picture = Shoot(key, kDrawingFrame, "course_" + key + ".png");
  Tally onRoad;
  Tally offRoad;
  const auto add = [&](Tally& tally, Vector2 p) {
    const Vector2 low = p - Vector2(0.5f, 0.5f);
    const Vector2 high = p + Vector2(0.5f, 0.5f);
    ++tally.samples;
    tally.pixels += picture.Count(low, high, [](int, int, int) { return true; });
    tally.road += picture.Count(low, high, [&](int r, int g, int b) { return look.ShowsRoad(r, g, b); });
    tally.ground += picture.Count(low, high, [&](int r, int g, int b) { return look.ShowsGround(r, g, b); });
  };
  for (float y = kSampleStep / 2; y < 320.0f; y += kSampleStep) {
    for (float x = kSampleStep / 2; x < 480.0f; x += kSampleStep) {
      const Vector2 p(x, y);
      if (map.Clear(p, true)) add(onRoad, p);
      if (map.Clear(p, false)) add(offRoad, p);
    }
  }
  ASSERT_GT(onRoad.samples, 200) << "the map has a road";
  ASSERT_GT(offRoad.samples, 200) << "and ground around it";
  // What else shows there: the dashes, the start line and barrels on the road; scenery and walls on
  // the ground; the race screen's buttons, notices and start markers over either.
  EXPECT_GT(onRoad.RoadShare(), 0.8) << "road colour on the road";
  EXPECT_LT(onRoad.GroundShare(), 0.02) << "ground colour on the road";
  EXPECT_GT(offRoad.GroundShare(), 0.6) << "ground colour off the road";
  EXPECT_LT(offRoad.RoadShare(), 0.02) << "road colour off the road";
}

// The level's gates as the scene places them, as pointer pixels: the scene's ground spans the screen.
std::vector<Vector2> GatesOnScreen(const std::string& key) {
  const std::string file = "assets/scenes/" + key + ".json";
  const nlohmann::json scene = nlohmann::json::parse(engine::detail::ReadFileBytes(file));
  std::vector<std::pair<int, Vector2>> gates;
  Vector2 half;
  for (const nlohmann::json& object : scene.at("objects")) {
    const std::string id = object.value("id", "");
    if (id == "ground") {
      const nlohmann::json size = object.at("components").at(0).at("fields").at("size");
      half = Vector2(size.at(0).get<float>() / 2, size.at(2).get<float>() / 2);
    }
    if (id.rfind("gate", 0) == 0) {
      const nlohmann::json at = object.at("transform").at("position");
      gates.push_back({std::stoi(id.substr(4)), Vector2(at.at(0).get<float>(), at.at(2).get<float>())});
    }
  }
  std::sort(gates.begin(), gates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> onScreen;
  for (const auto& [number, at] : gates) {
    onScreen.emplace_back((at.x + half.x) / (2 * half.x) * 480.0f, (at.y + half.y) / (2 * half.y) * 320.0f);
  }
  return onScreen;
}

bool StartGreen(int r, int g, int b) { return g > 120 && g > r + 60 && g > b + 40; }
bool Light(int r, int g, int b) { return r > 220 && g > 220 && b > 215; }
bool Dark(int r, int g, int b) { return r < 50 && g < 50 && b < 60; }

// At the start of the drawing the gates in play show: the start gate's green band and the finish's
// checkered one (the next gate is the start gate itself then). Arrowheads point the way down the middle of
// the road, one between each two gates, brighter than the road and its dashes: where two gates stand on
// a straight, one shows halfway between them.
TEST_P(CourseScreenshot, ShowsTheStartGateTheFinishAndTheArrows) {
  const std::string& key = GetParam();
  const CourseLook look = ReadLook(key);
  const SurfaceMap map(key);
  const std::vector<Vector2> gates = GatesOnScreen(key);
  ASSERT_GE(gates.size(), 3u);
  // The first level opens with the demonstration, which switches every gate off; the player's own turn
  // comes after its race, which a tap starts.
  const bool demonstration = key == GameState::GetLevel(0).key;
  const ScreenPicture picture =
      demonstration ? Shoot(key, kOwnTurnAfterTheDemonstration, "course_" + key + "_gates.png",
                            kOwnTurnAfterTheDemonstration / 60.0 - 10.0)
                    : Shoot(key, kDrawingFrame, "course_" + key + "_gates.png");
  EXPECT_GT(picture.CountAround(gates.front(), 8.0f, StartGreen), 40) << "the start gate's band";
  EXPECT_GT(picture.CountAround(gates.back(), 8.0f, Light), 20) << "the finish's white squares";
  EXPECT_GT(picture.CountAround(gates.back(), 8.0f, Dark), 20) << "and its black ones";
  EXPECT_LT(picture.CountAround(gates[gates.size() / 2], 8.0f, StartGreen), 5) << "a gate not in play";
  // An arrow is the light colour over three quarters of it, well above any dash of kerb colour over the road.
  const auto arrow = [&look](int r, int g, int b) {
    const auto above = [](int channel, int road) { return channel >= road + 0.65 * (247 - road); };
    return above(r, look.road[0]) && above(g, look.road[1]) && above(b, look.road[2]);
  };
  int straights = 0;
  int shown = 0;
  for (std::size_t i = 0; i + 1 < gates.size(); ++i) {
    const Vector2 middle = (gates[i] + gates[i + 1]) * 0.5f;
    if (!map.Clear(middle, true)) continue;
    ++straights;
    if (picture.CountAround(middle, 7.0f, arrow) >= 8) ++shown;
  }
  ASSERT_GT(straights, 0) << "two gates on a straight";
  EXPECT_GE(2 * shown, straights) << shown << " of " << straights << " arrows between gates on a straight";
}

INSTANTIATE_TEST_SUITE_P(Levels, CourseScreenshot, ::testing::ValuesIn(race_test::LevelKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A button's orange face; a plate's dark backing; a text's light ink.
bool Orange(int r, int g, int b) { return r > 170 && g > 60 && g < 170 && b < 90; }
bool PlateDark(int r, int g, int b) { return r < 80 && g < 80 && b < 90; }
bool Ink(int r, int g, int b) { return r > 150 && g > 150 && b > 150; }

// Every level's race screen as its player sees it, at scale 1 and 2: while drawing, with the opening panel
// up (on the first level, during the demonstration, with its hints), and ready to race, a line drawn
// through every gate and the start panel up. Each button shows its orange face and each of the lap and
// time texts its plate with the text on it, uncovered by any panel. The pictures stay in the build folder
// as race_screen_<Key>_<phase>_<scale>x.png.
class RaceScreenShots : public race_test::LevelScene, public ::testing::WithParamInterface<std::string> {};

// The drawing panel's buttons and plates as this process's run of the scene places them.
struct ShownPart {
  std::string name;
  Vector2 low;
  Vector2 high;
  bool button;
};

std::vector<ShownPart> Parts(GameScreenRunner& runner) {
  std::vector<ShownPart> parts;
  for (const char* id : {"drawRestartFace", "drawMenuFace", "lapPlate", "timePlate"}) {
    const engine::GameObject* object = engine::GameObject::Find(id);
    if (object == nullptr) throw std::runtime_error(std::string("no ") + id);
    const engine::Transform& place = object->transform();
    const Vector2 a =
        race_test::PointerOver(runner, place.TransformPoint(engine::Vector3(-0.5f, -0.5f, 0.0f)));
    const Vector2 b = race_test::PointerOver(runner, place.TransformPoint(engine::Vector3(0.5f, 0.5f, 0.0f)));
    parts.push_back({id, Vector2(std::min(a.x, b.x), std::min(a.y, b.y)),
                     Vector2(std::max(a.x, b.x), std::max(a.y, b.y)), std::string(id).ends_with("Face")});
  }
  return parts;
}

void ExpectUncovered(const ScreenPicture& picture, const std::vector<ShownPart>& parts,
                     const std::string& shot) {
  SCOPED_TRACE(shot);
  for (const ShownPart& part : parts) {
    // The middle of each, inside its rounded corners and its edge's blend with the ground.
    const Vector2 inset(3.0f, 3.0f);
    const int all = picture.Count(part.low + inset, part.high - inset, [](int, int, int) { return true; });
    ASSERT_GT(all, 0) << part.name;
    if (part.button) {
      EXPECT_GT(picture.Count(part.low + inset, part.high - inset, Orange), all / 3)
          << part.name << "'s face";
    } else {
      EXPECT_GT(picture.Count(part.low + inset, part.high - inset, PlateDark), all / 2) << part.name;
      EXPECT_GT(picture.Count(part.low + inset, part.high - inset, Ink), all / 40) << part.name << "'s text";
    }
  }
}

TEST_P(RaceScreenShots, ShowTheControlsUncoveredWhileDrawingAndReadyToRace) {
  const std::string& key = GetParam();
  GameScreenRunner* runner = LoadLevel(key);
  ASSERT_NE(runner, nullptr);
  const std::vector<ShownPart> parts = Parts(*runner);
  const bool demonstration = key == GameState::GetLevel(0).key;
  const testing_support::FingerStroke stroke =
      testing_support::FingerPath(race_test::CourseStroke(*runner, GameState::GetLaps(), 300.0), 1.0);
  for (const int scale : {1, 2}) {
    const std::string suffix = "_" + std::to_string(scale) + "x.png";
    const int drawingFrame = demonstration ? kReplayFrame : 60;
    ExpectUncovered(ShootPlaying(key, drawingFrame, "race_screen_" + key + "_drawing" + suffix, "", scale),
                    parts, "drawing at scale " + std::to_string(scale));
    // The demonstration holds the drawing until it has played.
    if (demonstration) continue;
    const int readyFrame = static_cast<int>((stroke.endTime + 1.0) * 60.0);
    ExpectUncovered(
        ShootPlaying(key, readyFrame, "race_screen_" + key + "_ready" + suffix, stroke.script, scale), parts,
        "ready to race at scale " + std::to_string(scale));
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, RaceScreenShots, ::testing::ValuesIn(race_test::LevelKeys()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

bool White(int r, int g, int b) { return r > 240 && g > 240 && b > 240; }
// The drawing player's markers.
bool Red(int r, int g, int b) { return r > 170 && g < 90 && b < 90; }

// The first level started as the menu starts it, in this process.
class DemonstrationReplay : public race_test::LevelScene {};

using race_test::PointerOver;

TEST_F(DemonstrationReplay, TheFingerRingStandsWhereTheFingerIsWithTheLinesMarkersBehindIt) {
  const std::string key = GameState::GetLevel(0).key;
  GameState::SelectLevelByKey(key);
  Load(key);
  RunFrames(kReplayFrame);
  const std::vector<GameScreenRunner*> runners = engine::Object::FindObjectsOfType<GameScreenRunner>();
  ASSERT_EQ(runners.size(), 1u);
  GameScreenRunner& runner = *runners.front();
  const Tutorial& tutorial = *runner.tutorial;
  ASSERT_TRUE(tutorial.replaying && runner.IsInDrawState()) << "the replay is under way";
  const Vector2 finger = PointerOver(runner, tutorial.finger->transform().position());
  Path& line = runner.GetPlayer(0).GetPath();
  // The finger passes at most this many points a second.
  const int aSecond = static_cast<int>(Tutorial::pointsPerSecond);
  ASSERT_GT(line.GetCount(), aSecond) << "the finger has drawn a stretch of the line";

  const ScreenPicture picture = Shoot(key, kReplayFrame, "course_replay.png");
  EXPECT_GT(picture.CountAround(finger, 12.0f, White), 200) << "the ring round the finger";
  // Nor is it back where the finger was a second or more before.
  const PathPoint& earlier = line.GetPoint(line.GetCount() - aSecond);
  EXPECT_LT(picture.CountAround(Vector2(earlier.x, earlier.y), 12.0f, White), 20);
  // The line's markers: the whole ring stands along the stretch just drawn, its newest at the finger,
  // and none is on the line ahead of the finger yet.
  const ObjectQueue& ring = *line.markers;
  int shown = 0;
  for (const auto& marker : ring.markers) {
    if (!marker->active()) continue;
    ++shown;
    const Vector2 at = PointerOver(runner, marker->transform().position());
    EXPECT_GT(picture.CountAround(at, 3.0f, Red), 10) << "a marker at " << at.x << " " << at.y;
  }
  EXPECT_EQ(shown, Path::queueSize);
  EXPECT_LT(Vector2::Distance(PointerOver(runner, ring.GetCurrent()->transform().position()), finger), 12.0f);
  const PathPoint& ahead = tutorial.demoLine.at(static_cast<std::size_t>(tutorial.pointIndex) + 12);
  EXPECT_EQ(picture.CountAround(Vector2(ahead.x, ahead.y), 6.0f, Red), 0) << "ahead of the finger";
}

}  // namespace
