#pragma once
// The small headless level scene the race-phase tests share: the runner with its sound source, the car
// prefab (three body variants), start points, the gates, the lap tracker, the raycaster between two
// corner objects, the drawing and start markers, the colour renderer, the tutorial (with its finger) and
// the race screen: its drawing and race panels, controls, time and lap labels, speed meter, player,
// start, laps-done, line-full and line-ended popups and the hint notice. A level test names what its level
// does differently in RaceSceneOptions and adds the objects that are its own.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.hpp"
#include "race/game_screen_runner.hpp"
#include "tests/support/engine_fixture.hpp"

namespace race_test {

using nlohmann::json;

json Ref(const std::string& id);
json Ref(const std::string& id, const std::string& component);
json Asset(const std::string& path);
json Position(float x, float y, float z);

// An object named like its id; a child of parent unless that is empty.
json Object(const std::string& id, const json& components = json::array(), const std::string& parent = "");
json Element(const std::string& id, const std::string& parent = "");
// A label on a text mesh with a renderer of its own in that material (list lines colour it).
json Label(const std::string& id, const std::string& material, const std::string& parent = "");
// A popup (type VGUIPopup or VGUITextNotify) with an animation that waits to be played.
json Popup(const std::string& id, const json& fields, const std::string& type = "VGUIPopup");
// A trigger check point on the gate layer, named as the lap tracker finds it.
json Gate(const std::string& name, const json& position, const json& size = json());

struct RaceSceneOptions {
  // The check points, in lap order.
  std::vector<json> gates;
  // A wide floor at y = -0.5 under real physics, with the floor and the cars' boxes without friction.
  bool frictionlessGround = false;
  bool carGravity = true;
  // The shared sound player's ring; 0 keeps the component's own size.
  int soundPoolSize = 0;
  // The corners a pixel of the reference screen maps between, and the start points.
  json cornerA = Position(0, 0, 0);
  json cornerB = Position(0, 0, 0);
  std::vector<json> startTransforms;
  // Laps the lap tracker counts; 0 keeps its own number.
  int laps = 0;
  // Every renderer of the shared scene draws with this material.
  std::string material = "materials/line.json";
  // Whether the race screen's root object starts shown (the screen shows it when it shows a panel).
  bool guiRootActive = true;
  // Fields of every popup's VGUIPopup (or VGUITextNotify), such as its display time and clips.
  json popupFields = json::object();
  // Further fields of the runner's drawing phase, of the runner and of the race screen.
  json drawStateFields = json::object();
  json runnerFields = json::object();
  json guiFields = json::object();
  // Objects of the test's own, after the shared ones.
  json extraObjects = json::array();
};

// The scene's objects in creation order.
json RaceSceneObjects(const RaceSceneOptions& options);

class RaceSceneTest : public testing_support::EngineTest {
 protected:
  RaceSceneTest();
  ~RaceSceneTest() override;

  // Writes the prefabs and the material the scene uses, and the scene under that name.
  void WriteRaceScene(const std::string& name, const RaceSceneOptions& options);

  static GameScreenRunner& Runner();
  // A second of silence, for the phases' clip fields.
  static std::unique_ptr<engine::AudioClip> Clip(const std::string& name);
  // The clip went out through the shared sound player (and the ring has not come round to that source
  // again).
  static bool Played(const engine::AudioClip* clip);
};

}  // namespace race_test
