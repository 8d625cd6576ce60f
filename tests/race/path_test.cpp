// The racing line in a small level: smoothing, speed limits, the full line,
// cutting and trimming, world mapping through the ground map's corners, the gate
// test of each drawn segment, markers while drawing and in the race replay,
// and the exported forms read back by the line decoders.

#include "race/path.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/base64.hpp"
#include "engine/core/errors.hpp"
#include "engine/math/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "lines/level_paths.hpp"
#include "race/check_point.hpp"
#include "race/ground_map.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Drives a Path over a small level whose ground maps one reference pixel to one world unit, so
// expected positions can be worked out by hand. The fixture writes the materials, prefabs and
// scene, loads them, and hands out shown or hidden lines built on the scene's runner and corners.
// Drawn points go through smoothing, the speed limit, the gate test and the marker ring, while
// ready-made arrays enter through SetPoints. Gate reports travel from the scene's tracker to a
// logging component, which can also cut the line in the middle of an AddPoint.
const Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// Stands in for the runner's message handlers: notes each gate the line passes or misses.
class GateLog : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<GateLog, engine::MonoBehaviour>& type) {
    // The scene makes this object the LapTracker's receiver, and reports reach it under these
    // operation names, so they must stay as the tracker sends them.
    type.Name("GateLog")
        .Operation("OnCheckPointPassed", &GateLog::OnCheckPointPassed)
        .Operation("OnWrongCheckPoint", &GateLog::OnWrongCheckPoint);
  }
  void OnCheckPointPassed(CheckPoint* gate) {
    heard.push_back("passed " + gate->name());
    // Runs while AddPoint is still testing the new segment, so the line gets shorter before the
    // new point is stored.
    if (cutOnPass != nullptr) cutOnPass->CutAtLap(1);
  }
  void OnWrongCheckPoint(CheckPoint* gate) { heard.push_back("wrong " + gate->name()); }
  std::vector<std::string> heard;
  // Cuts this line's lap 1 at a pass, as the drawing state does when a line completes its laps.
  Path* cutOnPass = nullptr;
};

// Holds the marker-ring prefab, as the runner's scene data does.
class QueueHolder : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<QueueHolder, engine::MonoBehaviour>& type) {
    type.Name("QueueHolder").Field("queue", &QueueHolder::queue);
  }
  // Filled from the scene's "queue" field, which gives the tests the prefab without their loading
  // it themselves.
  engine::Ref<ObjectQueue> queue;
};

// A gate wall across the x axis at world x, on the given layer.
std::string Gate(const std::string& name, int x, int layer) {
  // The box is 1 wide, 4 high and 400 deep around (x, 0, 160): it covers z from -40 to 360 and y
  // from -2 to 2. That spans the ground's whole depth, z 10 to 330, and the line's height of 0.5,
  // so no line can go round a gate.
  return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "layer": )" + std::to_string(layer) +
         R"(, "transform": {"position": [)" + std::to_string(x) + R"(, 0, 160]}, "components": [
           {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 4, 400]}},
           {"type": "CheckPoint"}]})";
}

// The corners map reference pixel (x, y) to world (x + 10, 0.5, y + 10).
constexpr const char* kLevel = R"({"id": "a", "name": "a", "transform": {"position": [10, 0.5, 330]}},
    {"id": "b", "name": "b", "transform": {"position": [490, 0, 10]}},
    {"id": "log", "name": "log", "components": [{"type": "GateLog"}]},
    {"id": "tracker", "name": "tracker", "components": [{"type": "LapTracker", "fields": {
        "receiver": {"ref": "log"}, "findByName": true, "laps": 3}}]},
    {"id": "runner", "name": "runner", "components": [
        {"type": "GameScreenRunner", "fields": {"lapTracker": {"ref": "tracker"},
            "lineMaterials": [{"asset": "materials/draw.json"}, {"asset": "materials/race.json"}]}},
        {"type": "QueueHolder", "fields": {"queue": {"asset": "prefabs/queue.json"}}}]})";

class PathTest : public testing_support::EngineTest {
 protected:
  PathTest() {
    // The types have to be registered before Load, since the scene names them, GateLog and
    // QueueHolder included.
    RegisterRaceTypes();
    engine::RegisterType<GateLog>();
    engine::RegisterType<QueueHolder>();
    GameState::SetPlayerCount(1);
    // The drawing material is white and the race material black, so neither can be mistaken for
    // the blue given to the lines.
    WriteData("materials/draw.json", R"({"shader": "Unlit/Color", "color": [1, 1, 1, 1]})");
    WriteData("materials/race.json", R"({"shader": "Unlit/Color", "color": [0, 0, 0, 1]})");
    WriteData("prefabs/marker.json", R"({"objects": [{"id": "marker", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/draw.json"}}}]}]})");
    WriteData("prefabs/queue.json", R"({"objects": [{"id": "queue", "components": [{"type": "ObjectQueue",
        "fields": {"markerPrefab": {"asset": "prefabs/marker.json"}, "minSpacing": 5}}]}]})");
    // Gate1 stands at pixel x 200; Gate2, at pixel x 300, is on a layer the line's segments do not see.
    WriteScene("level", "{\"objects\": [" + Gate("Gate1", 210, 8) + ", " + Gate("Gate2", 310, 0) + ", " +
                            kLevel + "]}");
    Load("level");
    RunFrames(1);
  }
  // The player count is static and outlives the fixture; the replay test leaves it at 3, which
  // would size the rings of later tests.
  ~PathTest() override { GameState::SetPlayerCount(1); }

  static GameScreenRunner& Runner() { return *GameObject::Find("runner")->GetComponent<GameScreenRunner>(); }
  static ObjectQueue* Prefab() {
    return GameObject::Find("runner")->GetComponent<QueueHolder>()->queue.get();
  }
  static GateLog& Log() { return *GameObject::Find("log")->GetComponent<GateLog>(); }
  static std::vector<std::string>& GatesHeard() { return Log().heard; }

  // The ground between the corners a and b, without a surface map.
  static std::shared_ptr<GroundMap> Ground() {
    // The map works on the scene's own corner transforms, so it is usable only while the level is
    // loaded.
    return std::make_shared<GroundMap>(&GameObject::Find("a")->transform(),
                                       &GameObject::Find("b")->transform(), nullptr);
  }
  static std::unique_ptr<Path> ShownLine() {
    return std::make_unique<Path>(&Runner(), Ground(), true, Prefab(), kBlue);
  }
  static std::unique_ptr<Path> HiddenLine() {
    // Gets the same prefab and colour as the shown line, so the flag alone accounts for the
    // missing ring and the default colour.
    return std::make_unique<Path>(&Runner(), Ground(), false, Prefab(), kBlue);
  }

  // Needs a shown line: a hidden one has no ring to count.
  static int MarkersShown(const Path& path) {
    int shown = 0;
    for (const auto& marker : path.markers->markers) shown += marker->active() ? 1 : 0;
    return shown;
  }

  // Each triplet is x, y and speed in percent. The world positions are left for SetPoints to fill
  // in.
  static std::shared_ptr<Path::Points> Line(const std::vector<std::vector<int>>& triplets) {
    auto points = std::make_shared<Path::Points>();
    for (const auto& t : triplets) {
      PathPoint p;
      p.x = static_cast<float>(t[0]);
      p.y = static_cast<float>(t[1]);
      p.speed = t[2];
      points->push_back(p);
    }
    return points;
  }
};

TEST_F(PathTest, NewPointsAreSmoothedOverTheFourLastPointsWithHalvingWeights) {
  auto path = ShownLine();
  path->Reset();
  const std::vector<float> raw = {100, 110, 120, 130, 140, 150, 160};
  // The new point weighs 1 and up to four stored points before it 1/2, 1/4, 1/8 and 1/16; the sum
  // is divided by the weights used and the fraction is cut off. The second is (110 + 50) / 1.5 =
  // 106.67, stored as 106. The fifth is (140 + 60 + 28.25 + 13.25 + 6.25) / 1.9375 = 127.87,
  // stored as 127. The average takes the stored values, not the raw ones.
  const std::vector<float> stored = {100, 106, 113, 120, 127, 136, 145};
  for (std::size_t i = 0; i < raw.size(); ++i) {
    path->AddPoint(Vector2(raw[i], 50.0f), 0.5f, 0);
    EXPECT_EQ(path->GetPoint(static_cast<int>(i)).x, stored[i]) << "point " << i;
    EXPECT_EQ(path->GetPoint(static_cast<int>(i)).y, 50.0f) << "point " << i;
  }

  // After a reset there is nothing to average with, so the cutting of the fraction shows by
  // itself.
  path->Reset();
  path->AddPoint(Vector2(100.7f, 50.2f), 0.5f, 0);
  EXPECT_EQ(path->GetPoint(0).x, 100.0f);
  EXPECT_EQ(path->GetPoint(0).y, 50.0f);
}

TEST_F(PathTest, TheSpeedChangesByAtMost25PercentFromOnePointToTheNext) {
  struct Case {
    float first, second;
    int storedFirst, storedSecond;
    float returned;
  };
  // Speeds are stored as whole percentages, cut and not rounded: 0.999 becomes 99, and a following
  // 0 can fall only to 74. The float 0.29 lies slightly below 0.29, so it also checks that the
  // conversion does not drop to 28.
  const std::vector<Case> cases = {
      {1.0f, 0.3f, 100, 75, 0.75f},  {0.2f, 1.0f, 20, 45, 0.45f},   {0.5f, 0.6f, 50, 60, 0.6f},
      {0.29f, 0.29f, 29, 29, 0.29f}, {0.999f, 0.0f, 99, 74, 0.74f},
  };
  auto path = ShownLine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    path->Reset();
    EXPECT_EQ(path->AddPoint(Vector2(100, 50), c.first, 0), c.storedFirst / 100.0f)
        << "the first is not limited";
    // The caller gets the limited speed back, not the one it asked for: 0.2 followed by 1.0
    // returns 0.45.
    EXPECT_EQ(path->AddPoint(Vector2(120, 50), c.second, 0), c.returned);
    EXPECT_EQ(path->GetPoint(0).speed, c.storedFirst);
    EXPECT_EQ(path->GetPoint(1).speed, c.storedSecond);
  }
}

TEST_F(PathTest, AFullLineAddsNothingAndReportsFullSpeed) {
  auto path = ShownLine();
  path->Reset();
  for (int i = 0; i < Path::maxPoints; ++i) path->AddPoint(Vector2(100, 50), 0.4f, 0);
  EXPECT_TRUE(path->IsFull());
  // The refused point differs in place and lap from those stored, so the unchanged lap of the last
  // point shows that it did not overwrite anything.
  EXPECT_EQ(path->AddPoint(Vector2(300, 50), 0.4f, 1), 1.0f);
  EXPECT_EQ(path->GetCount(), Path::maxPoints);
  EXPECT_EQ(path->GetPoint(-1).lap, 0);

  // A speed that cannot become a percentage is refused before the line changes.
  path->Reset();
  EXPECT_THROW(path->AddPoint(Vector2(100, 50), std::numeric_limits<float>::quiet_NaN(), 0),
               engine::OverflowError);
  EXPECT_EQ(path->GetCount(), 0);
}

TEST_F(PathTest, CuttingAtALapDropsTheTrailingPointsOfThatLapOnly) {
  struct Case {
    std::vector<int> laps;
    int expected;
  };
  // The cut works from the end and stops at the first point of another lap. In {1, 1, 0} the last
  // point is of lap 0, so the earlier lap 1 points stay.
  const std::vector<Case> cases = {{{0, 0, 0, 1, 1}, 3}, {{1, 1, 1}, 0}, {{1, 1, 0}, 3}, {{}, 0}};
  auto path = ShownLine();
  for (const Case& c : cases) {
    path->Reset();
    for (int lap : c.laps) path->AddPoint(Vector2(100, 50), 0.5f, lap);
    path->CutAtLap(1);
    EXPECT_EQ(path->GetCount(), c.expected) << c.laps.size() << " points";
  }
}

TEST_F(PathTest, TrimLeavesExactlyTheLineAndAfterACutTheNextPointOverwritesTheCutOnes) {
  auto path = ShownLine();
  path->Reset();
  // Points 0 and 1 are of lap 0, points 2 and 3 of lap 1. The cut leaves two, and the next point
  // takes index 2.
  for (int i = 0; i < 4; ++i) path->AddPoint(Vector2(100.0f + 10.0f * i, 50), 0.5f, i < 2 ? 0 : 1);
  path->CutAtLap(1);
  path->AddPoint(Vector2(100, 80), 0.5f, 1);
  path->Trim();
  // Trim has to drop the cut point at index 3 from the array as well, not just from the count.
  ASSERT_EQ(path->points->size(), 3u);
  EXPECT_EQ(path->GetCount(), 3);
  EXPECT_EQ(path->GetPoint(2).lap, 1);
  EXPECT_EQ(path->GetPoint(-1).y, path->GetPoint(2).y);
  EXPECT_THROW(path->GetPoint(3), engine::IndexError);
  // Negative indices count from the end, so three points allow -3 to 2.
  EXPECT_THROW(path->GetPoint(-4), engine::IndexError);
}

TEST_F(PathTest, SetPointsMapsTheGivenArrayItselfWithClampingAndPlacesNoMarker) {
  auto path = ShownLine();
  auto points = Line({{500, 0, 50}, {0, 320, 60}, {240, 160, 70}});
  path->SetPoints(points);
  // Compares the pointers: the line shares the caller's array, so the world positions are written
  // into that array too.
  EXPECT_EQ(path->points, points);
  EXPECT_EQ(path->GetCount(), 3);
  EXPECT_EQ((*points)[0].x, 500.0f) << "the clamping is for the mapping only";
  // The first point's x of 500 is clamped to the screen's 480 before mapping, which gives 480 + 10
  // = 490. The height is that of corner a.
  const std::vector<Vector3> world = {{490, 0.5f, 10}, {10, 0.5f, 330}, {250, 0.5f, 170}};
  for (std::size_t i = 0; i < world.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR((*points)[i].worldPosition.x, world[i].x, 1e-3);
    EXPECT_EQ((*points)[i].worldPosition.y, world[i].y);
    EXPECT_NEAR((*points)[i].worldPosition.z, world[i].z, 1e-3);
    EXPECT_FALSE((*points)[i].drawn);
  }
  EXPECT_EQ(MarkersShown(*path), 0);
  EXPECT_THROW(path->SetPoints(nullptr), engine::ArgumentError);
}

TEST_F(PathTest, AShownLineMarksItsPointsAtTheRingSpacingInItsColour) {
  auto path = ShownLine();
  ASSERT_TRUE(path->markers);
  ASSERT_EQ(path->markers->markers.size(), static_cast<std::size_t>(Path::queueSize));
  EXPECT_EQ(path->color, kBlue);
  // Compares the shared material, because a marker that has been coloured holds a copy of its own.
  EXPECT_EQ(path->markers->markers[0]->GetComponent<engine::Renderer>()->sharedMaterial(),
            Runner().lineMaterials[0].get());
  path->Reset();
  for (float x : {100.0f, 102.0f, 104.0f, 106.0f, 108.0f}) path->AddPoint(Vector2(x, 50), 0.5f, 0);
  // Smoothed x: 100, 101, 102, 104, 105; the ring's spacing of 5 lets only the first and the last through.
  std::vector<bool> drawn;
  for (int i = 0; i < path->GetCount(); ++i) drawn.push_back(path->GetPoint(i).drawn);
  EXPECT_EQ(drawn, std::vector<bool>({true, false, false, false, true}));
  EXPECT_EQ(MarkersShown(*path), 2);
  // The current marker is the last one placed, here the one for point 4, raised above the ground
  // by lineLift.
  GameObject& marker = *path->markers->GetCurrent();
  const Vector3 at = path->GetPoint(4).worldPosition + Path::lineLift;
  EXPECT_EQ(marker.transform().position(), at);
  auto* renderer = marker.GetComponent<engine::Renderer>();
  EXPECT_EQ(renderer->material()->color(), kBlue);

  path->ClearMarkers();
  EXPECT_EQ(MarkersShown(*path), 0);
  for (int i = 0; i < path->GetCount(); ++i) EXPECT_FALSE(path->GetPoint(i).drawn);
}

TEST_F(PathTest, ALineThatIsNotShownHasNoRingAndItsMarkerOperationsDoNothing) {
  auto path = HiddenLine();
  EXPECT_FALSE(path->markers);
  EXPECT_EQ(path->color, Path::defaultColor);
  auto points = Line({{10, 10, 50}, {100, 10, 50}});
  path->SetPoints(points);
  (*points)[1].drawn = true;
  EXPECT_FALSE(path->DrawPoint((*points)[0]));
  path->ClearMarkers();
  path->BeginReplay();
  path->AdvanceMarkers();
  EXPECT_FALSE((*points)[0].drawn);
  EXPECT_TRUE((*points)[1].drawn) << "ClearMarkers leaves a hidden line alone";
  EXPECT_EQ(path->replayIndex, 0);
}

TEST_F(PathTest, EachDrawnSegmentIsTestedAgainstTheGatesOfLayer8) {
  auto path = ShownLine();
  path->Reset();
  path->AddPoint(Vector2(190, 50), 0.5f, 0);
  EXPECT_TRUE(GatesHeard().empty()) << "a first point makes no segment";
  // Crosses Gate1 (layer 8), then Gate2, which is on layer 0 and not seen.
  for (float x : {210.0f, 240.0f, 270.0f, 300.0f, 330.0f, 360.0f}) path->AddPoint(Vector2(x, 50), 0.5f, 0);
  EXPECT_EQ(GatesHeard(), std::vector<std::string>({"passed Gate1"}));
}

TEST_F(PathTest, APointWhoseSegmentCutsTheLineGoesToTheEndOfTheCutLine) {
  auto path = ShownLine();
  Log().cutOnPass = path.get();
  path->Reset();
  path->AddPoint(Vector2(150, 50), 0.5f, 0);
  path->AddPoint(Vector2(170, 50), 0.5f, 0);
  path->AddPoint(Vector2(190, 50), 0.5f, 1);
  // The stored x values are 150, 163 and 176, and this point becomes 201, so its segment crosses
  // the gate at 200. The pass cuts the lap 1 point at 176, leaving two, and the new point must
  // then go to index 2. An index taken before the gate test would be out of date.
  path->AddPoint(Vector2(230, 50), 0.5f, 1);
  EXPECT_EQ(GatesHeard(), std::vector<std::string>({"passed Gate1"}));
  ASSERT_EQ(path->GetCount(), 3);
  EXPECT_EQ(path->GetPoint(2).lap, 1);
  EXPECT_GT(path->GetPoint(2).x, 200.0f) << "the crossing point, not the cut one";
  // The log lives in the scene and outlasts the path, so it must not keep the pointer.
  Log().cutOnPass = nullptr;
}

TEST_F(PathTest, TheReplayRingIsSizedByThePlayerCountAndShrinksFromBehindAtTheEnd) {
  for (int players : {1, 2, 3}) {
    SCOPED_TRACE(players);
    GameState::SetPlayerCount(players);
    auto path = ShownLine();
    std::vector<std::vector<int>> triplets;
    // Points 10 pixels apart are beyond the ring's spacing of 5, so spacing holds back no marker.
    // Thirty points also leave some to place after the ring is full.
    for (int i = 0; i < 30; ++i) triplets.push_back({10 * i, 100, 50});
    path->SetPoints(Line(triplets));
    path->BeginReplay();
    const int n = Path::queueSizes[static_cast<std::size_t>(players - 1)];
    ASSERT_EQ(path->markers->markers.size(), static_cast<std::size_t>(n));
    // Placed markers hold their own copies (for the colour) of the replay material.
    const std::string material =
        path->markers->markers[0]->GetComponent<engine::Renderer>()->material()->name();
    // Searching from position 0 only makes this a prefix test: the copy's name begins with the
    // name of the race material.
    EXPECT_EQ(material.rfind(Runner().lineMaterials[1]->name(), 0), 0u) << material;
    // The fill stops at the first placement that reuses a marker.
    EXPECT_FALSE(path->markers->IsFilling());
    // The first n points fill the ring and point n + 1 takes over a marker already in use, so n +
    // 1 points are used up while n markers show.
    EXPECT_EQ(path->replayIndex, n + 1);
    EXPECT_EQ(MarkersShown(*path), n);

    // Index 29 is the last of the 30 points. Until then a step moves a marker on and the number
    // shown stays the same; from there a step hides one, so n steps empty the ring.
    while (path->replayIndex < 29) {
      path->AdvanceMarkers();
      EXPECT_EQ(MarkersShown(*path), n);
    }
    for (int hidden = 1; hidden <= n; ++hidden) {
      path->AdvanceMarkers();
      EXPECT_EQ(MarkersShown(*path), n - hidden);
    }
  }
}

TEST_F(PathTest, TheExportedFormsReadBackThroughTheLineDecoders) {
  auto path = ShownLine();
  path->Reset();
  for (int i = 0; i < 40; ++i) {
    // The speed rises by 2 percent a point, from 0 to 78, well inside the limit of 25, so the
    // limit does not flatten the values being exported.
    path->AddPoint(Vector2(20.0f + 3.0f * i, 300.0f - 2.0f * i), 0.02f * static_cast<float>(i % 50), 0);
  }
  path->Trim();
  const std::string base64 = path->ToBase64();
  // Each point takes five bytes in the binary form, 200 for the 40 points.
  EXPECT_EQ(engine::Base64Decode(base64).size(), 5u * 40u);
  const std::vector<PathPoint> fromBytes = LevelPaths::PointsFromBase64(base64);
  const std::optional<std::vector<PathPoint>> fromText = LevelPaths::PointsFromText(path->ToText());
  ASSERT_EQ(fromBytes.size(), 40u);
  // The text decoder returns an optional, which has to hold a line before its size and points can
  // be read.
  ASSERT_TRUE(fromText.has_value());
  ASSERT_EQ(fromText->size(), 40u);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    // The decoded points are compared with the stored ones, not with the input. Stored coordinates
    // and speeds are whole numbers, so exact equality is right.
    const PathPoint& p = path->GetPoint(i);
    for (const PathPoint& back :
         {fromBytes[static_cast<std::size_t>(i)], (*fromText)[static_cast<std::size_t>(i)]}) {
      EXPECT_EQ(back.x, p.x);
      EXPECT_EQ(back.y, p.y);
      EXPECT_EQ(back.speed, p.speed);
    }
  }

  auto single = HiddenLine();
  // SetPoints takes the values as they are, without smoothing or a speed limit, so the text can be
  // spelled out. It also shows that a hidden line can be exported and that no separator follows
  // the last value.
  single->SetPoints(Line({{12, 34, 56}}));
  const std::string separator(1, PathPoint::kTextSeparator);
  EXPECT_EQ(single->ToText(), "12" + separator + "34" + separator + "56");
}

}  // namespace
