#pragma once
// A small headless level for the racers and the race phase: a flat,
// frictionless ground with real physics, a car prefab of three body
// variants, start points, a race screen with the panels, popups and controls
// the phases switch, a hidden tutorial and a runner configured for its race
// set-up. The scene is named by a level key, so the runner selects that
// level (its laps and start arrangement) at wake-up.
//
// The corners map reference pixel (x, y) to world (x / 10 - 24, 0.1, y / 10 -
// 16): ten pixels a metre, at the height of a resting car's centre. The
// start points stand at z = -10, facing +z, at x = -4, 0 and 4. The one
// gate stands off the cars' way.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/game_object.hpp"
#include "race/draw_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/game_state.hpp"
#include "race/path.hpp"
#include "race/path_point.hpp"
#include "race/player_resources.hpp"
#include "race/race_state.hpp"
#include "race/race_types.hpp"
#include "tests/support/engine_fixture.hpp"
#include "ui/audio_source_pool.hpp"
#include "ui/general_sound_effects.hpp"
#include "ui/ui_types.hpp"

namespace racing_test {

// A line point given in reference pixels, with its speed in percent and its lap.
struct LinePoint {
  float x = 0.0f;
  float y = 0.0f;
  int speed = 100;
  int lap = 0;
};

inline std::shared_ptr<Path::Points> Points(const std::vector<LinePoint>& line) {
  auto points = std::make_shared<Path::Points>();
  for (const LinePoint& given : line) {
    PathPoint p;
    p.x = given.x;
    p.y = given.y;
    p.speed = given.speed;
    p.lap = given.lap;
    points->push_back(p);
  }
  return points;
}

// Pixel x 240 is world x 0; pixel y 60 is world z -10, the start points' row.
inline std::vector<LinePoint> StraightLine(int count, float x = 240.0f, int speed = 100) {
  std::vector<LinePoint> line;
  for (int i = 0; i < count; ++i) line.push_back({x, 70.0f + 10.0f * static_cast<float>(i), speed, 0});
  return line;
}

class RacingScene : public testing_support::EngineTest {
 protected:
  static constexpr double kStep = 0.02;

  RacingScene() {
    RegisterUiTypes();
    RegisterRaceTypes();
    GameState::ResetModes();
    GameState::SetPlayerCount(1);
    GeneralSoundEffects::instance = nullptr;
    AudioSourcePool::size = 0;
    AudioSourcePool::next = 0;
    AudioSourcePool::objects.reset();
    AudioSourcePool::sources.clear();
    WriteData("materials/line.json", R"({"shader": "Unlit/Color", "color": [1, 1, 1, 1]})");
    WriteData("prefabs/marker.json", R"({"objects": [{"id": "marker", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/line.json"}}}]}]})");
    WriteData("prefabs/queue.json", R"({"objects": [{"id": "queue", "components": [{"type": "ObjectQueue",
        "fields": {"markerPrefab": {"asset": "prefabs/marker.json"}, "minSpacing": 0}}]}]})");
    WriteData("prefabs/car.json", R"({"objects": [
        {"id": "car", "name": "car", "components": [
          {"type": "Rigidbody", "fields": {"mass": 0.1, "angularDrag": 10}},
          {"type": "BoxCollider", "fields": {"size": [0.3, 0.2, 0.5], "material": {"friction": 0}}},
          {"type": "Car", "fields": {"bodies": [{"ref": "red"}, {"ref": "green"}, {"ref": "blue"}]}}]},
        {"id": "red", "name": "red", "parent": "car"},
        {"id": "green", "name": "green", "parent": "car"},
        {"id": "blue", "name": "blue", "parent": "car"}]})");
    SeparateStartsLevel().separateStarts = true;
    for (const char* key : {kSharedStarts, kSeparateStarts}) {
      WriteScene(key, std::string("{\"objects\": [") + kSceneObjects + "]}");
    }
  }
  ~RacingScene() override {
    SeparateStartsLevel().separateStarts = false;
    GameState::ResetModes();
    GameState::SetPlayerCount(1);
    GameState::debugPaths = false;
  }

  // Two levels whose scene this is: one where every car starts on start
  // point 1, one where car i starts on start point i (no level of the table
  // starts its cars apart, so the test makes this one do so).
  static constexpr const char* kSharedStarts = "Harbour";
  static constexpr const char* kSeparateStarts = "Lighthouse";
  static LevelData& SeparateStartsLevel() {
    for (LevelData& level : GameState::GetLevels()) {
      if (level.key == kSeparateStarts) return level;
    }
    throw std::logic_error("no level of that key");
  }

  // Loads the level scene of that key for that many players and runs its
  // first frame, in which the runner sets the race up and enters drawing.
  void LoadLevel(const std::string& key, int players) {
    GameState::SetPlayerCount(players);
    Load(key);
    RunFrames(1, kStep);
    RaceState& race = *Runner().raceState;
    race.readyClip = ready.get();
    race.goClip = go.get();
    race.raceMusic = music.get();
    race.finishClip = finish.get();
    race.endClip = end.get();
  }

  // Gives racer i the line, as the drawing phase would.
  void SetLine(int racer, const std::vector<LinePoint>& line) {
    Runner().GetPlayer(racer).GetPath().SetPoints(Points(line));
  }
  // Straight from drawing to the race, as the tutorial goes.
  void EnterRace() { Runner().GoToRace(); }
  void Steps(int count) { RunFrames(count, kStep); }

  static GameScreenRunner& Runner() {
    return *engine::GameObject::Find("runner")->GetComponent<GameScreenRunner>();
  }
  static RaceState& Race() { return *Runner().raceState; }
  static PlayerResources& Racer(int i) { return Runner().GetPlayer(i); }

  // The clip went out through the shared sound player (and the ring has not
  // come round to that source again).
  static bool Played(const engine::AudioClip* clip) {
    for (const auto& source : AudioSourcePool::sources) {
      if (source && source->clip() == clip) return true;
    }
    return false;
  }

  static std::unique_ptr<engine::AudioClip> Clip(const std::string& name) {
    return engine::AudioClip::Create(name, std::vector<std::int16_t>(8000, 0), 1, 1000);
  }

  std::unique_ptr<engine::AudioClip> ready = Clip("ready");
  std::unique_ptr<engine::AudioClip> go = Clip("go");
  std::unique_ptr<engine::AudioClip> music = Clip("music");
  std::unique_ptr<engine::AudioClip> finish = Clip("finish");
  std::unique_ptr<engine::AudioClip> end = Clip("end");

 private:
  static constexpr const char* kSceneObjects = R"(
    {"id": "ground", "name": "ground", "transform": {"position": [0, -0.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [80, 1, 80], "material": {"friction": 0}}}]},
    {"id": "sound", "name": "sound", "components": [
        {"type": "GeneralSoundEffects", "fields": {"poolSize": 16}}]},
    {"id": "a", "name": "a", "transform": {"position": [-24, 0.1, 16]}},
    {"id": "b", "name": "b", "transform": {"position": [24, 0, -16]}},
    {"id": "s0", "name": "s0", "transform": {"position": [-4, 0.1, -10]}},
    {"id": "s1", "name": "s1", "transform": {"position": [0, 0.1, -10]}},
    {"id": "s2", "name": "s2", "transform": {"position": [4, 0.1, -10]}},
    {"id": "cars", "name": "cars"},
    {"id": "gate", "name": "Gate1", "layer": 8, "transform": {"position": [-20, 0.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 4]}}, {"type": "CheckPoint"}]},
    {"id": "tracker", "name": "tracker", "components": [{"type": "LapTracker", "fields": {
        "receiver": {"ref": "runner"}, "findByName": true}}]},
    {"id": "raycaster", "name": "raycaster", "components": [{"type": "TouchRaycaster", "fields": {
        "topLeftCorner": {"ref": "a"}, "bottomRightCorner": {"ref": "b"}}}]},
    {"id": "screen", "name": "screen"},
    {"id": "gui", "name": "gui", "parent": "screen", "components": [{"type": "GameScreenGui", "fields": {
        "runner": {"ref": "runner"}, "guiRoot": {"ref": "screen"}, "drawPanel": {"ref": "drawPanel"},
        "drawOverlay": {"ref": "overlay"}, "racePanel": {"ref": "racePanel"},
        "hintNotifier": {"ref": "hints", "component": "VGUITextNotify"},
        "drawControlA": {"ref": "controlA", "component": "VGUIElement"},
        "drawControlB": {"ref": "controlB", "component": "VGUIElement"},
        "raceStartPopup": {"ref": "startPopup", "component": "VGUIPopup"},
        "playerPopups": [
            {"ref": "intro0", "component": "VGUIPopup"}, {"ref": "intro1", "component": "VGUIPopup"},
            {"ref": "intro2", "component": "VGUIPopup"}, {"ref": "intro3", "component": "VGUIPopup"}],
        "timeLabel": {"ref": "time", "component": "VGUILabel"},
        "lapLabel": {"ref": "lap", "component": "VGUILabel"},
        "speedMeter": {"ref": "meter"},
        "speedMeterRenderer": {"ref": "meter", "component": "MeshRenderer"}}}]},
    {"id": "drawPanel", "name": "drawPanel", "parent": "gui"},
    {"id": "overlay", "name": "overlay", "parent": "gui"},
    {"id": "racePanel", "name": "racePanel", "parent": "gui"},
    {"id": "controlA", "name": "controlA", "parent": "screen", "transform": {"position": [0, 30, 0]},
     "components": [{"type": "BoxCollider"}, {"type": "VGUIElement"}]},
    {"id": "controlB", "name": "controlB", "parent": "screen", "components": [{"type": "VGUIElement"}]},
    {"id": "startPopup", "name": "startPopup", "parent": "screen", "components": [{"type": "Animation"},
        {"type": "VGUIPopup", "fields": {"displayTime": 100}}]},
    {"id": "intro0", "name": "intro0", "parent": "screen",
     "components": [{"type": "Animation"}, {"type": "VGUIPopup"}]},
    {"id": "intro1", "name": "intro1", "parent": "screen",
     "components": [{"type": "Animation"}, {"type": "VGUIPopup"}]},
    {"id": "intro2", "name": "intro2", "parent": "screen",
     "components": [{"type": "Animation"}, {"type": "VGUIPopup"}]},
    {"id": "intro3", "name": "intro3", "parent": "screen",
     "components": [{"type": "Animation"}, {"type": "VGUIPopup"}]},
    {"id": "hints", "name": "hints", "parent": "screen", "components": [{"type": "Animation"},
        {"type": "VGUITextNotify", "fields": {"label": {"ref": "hintText", "component": "VGUILabel"}}}]},
    {"id": "hintText", "name": "hintText", "parent": "hints",
     "components": [{"type": "TextMesh"}, {"type": "VGUILabel"}]},
    {"id": "time", "name": "time", "parent": "screen",
     "components": [{"type": "TextMesh"}, {"type": "VGUILabel"}]},
    {"id": "lap", "name": "lap", "parent": "screen",
     "components": [{"type": "TextMesh"}, {"type": "VGUILabel"}]},
    {"id": "meter", "name": "meter", "parent": "screen", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/line.json"}}}]},
    {"id": "drawingMarker", "name": "drawingMarker", "components": [{"type": "VGUIElement"}]},
    {"id": "startA", "name": "startA", "components": [{"type": "VGUIElement"}]},
    {"id": "startB", "name": "startB", "components": [{"type": "VGUIElement"}]},
    {"id": "colour", "name": "colour", "components": [
        {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/line.json"}}}]},
    {"id": "tutorial", "name": "tutorial", "components": [
        {"type": "Tutorial", "fields": {"runner": {"ref": "runner"}}}]},
    {"id": "runner", "name": "runner", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": false}},
        {"type": "GameScreenRunner", "fields": {
          "carPrefab": {"asset": "prefabs/car.json"}, "markerPrefab": {"asset": "prefabs/queue.json"},
          "carParent": {"ref": "cars"}, "startPoints": [{"ref": "s0"}, {"ref": "s1"}, {"ref": "s2"}],
          "playerColours": [[1, 0, 0, 1], [0, 1, 0, 1], [0, 0, 1, 1]],
          "lineMaterials": [{"asset": "materials/line.json"}, {"asset": "materials/line.json"}],
          "drawingMarker": {"ref": "drawingMarker", "component": "VGUIElement"},
          "colourRenderer": {"ref": "colour", "component": "MeshRenderer"},
          "startMarkerA": {"ref": "startA", "component": "VGUIElement"},
          "startMarkerB": {"ref": "startB", "component": "VGUIElement"},
          "drawState": {"touchRaycaster": {"ref": "raycaster", "component": "TouchRaycaster"}},
          "cornerA": {"ref": "a"}, "cornerB": {"ref": "b"},
          "tutorial": {"ref": "tutorial", "component": "Tutorial"},
          "lapTracker": {"ref": "tracker", "component": "LapTracker"},
          "gui": {"ref": "gui", "component": "GameScreenGui"}}}]})";
};

}  // namespace racing_test
