/*
 * Builds a complete level scene as JSON text and writes it to data files with the prefabs it
 * needs, so that a test can load it by name. The small helpers make references, assets and
 * objects; RaceSceneObjects puts them together from the options, and WriteRaceScene writes the
 * result. The objects are tied to one another by id strings alone, so an id changed in one builder
 * has to change in every Ref to it. The fixture registers the component types and resets shared
 * widget state before a test writes or loads anything, and Runner and Played then look into the
 * running scene.
 */
#include "tests/race/race_test_scene.hpp"

#include <cstdint>

#include "engine/scene/game_object.hpp"
#include "game/game_state.hpp"
#include "race/race_types.hpp"
#include "tests/widgets/shared_sound_reset.hpp"
#include "widgets/audio_source_pool.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/widget_types.hpp"

namespace race_test {

json Ref(const std::string& id) { return {{"ref", id}}; }
json Ref(const std::string& id, const std::string& component) {
  return {{"ref", id}, {"component", component}};
}
json Asset(const std::string& path) { return {{"asset", path}}; }
json Position(float x, float y, float z) { return {{"position", {x, y, z}}}; }

// The name repeats the id, which is what lets Runner find its object by the name "runner". An
// empty parent leaves the key out instead of writing an empty string.
json Object(const std::string& id, const json& components, const std::string& parent) {
  json object = {{"id", id}, {"name", id}, {"components", components}};
  if (!parent.empty()) object["parent"] = parent;
  return object;
}

// The json library reads a braced list as an object when each item is a pair starting with a
// string, and as an array otherwise. The explicit json::array keeps the component list an array
// even when it holds one component.
json Element(const std::string& id, const std::string& parent) {
  return Object(id, json::array({{{"type", "VGUIElement"}}}), parent);
}

namespace {

json Renderer(const std::string& material) {
  return {{"type", "MeshRenderer"}, {"fields", {{"material", Asset(material)}}}};
}

// Keys in more win over those in base, at the top level only: a nested object is replaced whole. A
// drawState entry in runnerFields would thus discard the one built from drawStateFields. Both
// arguments have to be objects; base is a copy, so the caller's value stays as it was.
json Merged(json base, const json& more) {
  base.update(more);
  return base;
}

json RunnerObject(const RaceSceneOptions& options) {
  json starts = json::array();
  // The ids are made from the index exactly as in RaceSceneObjects: three transforms give start0,
  // start1 and start2 in both places. With no transforms the runner gets an empty list.
  for (std::size_t i = 0; i < options.startTransforms.size(); ++i)
    starts.push_back(Ref("start" + std::to_string(i)));
  const json drawState = Merged({{"touchRaycaster", Ref("raycaster", "TouchRaycaster")},
                                 {"drawingSource", Ref("runner", "AudioSource")}},
                                options.drawStateFields);
  // The test's own fields are merged last, so a test can replace any default here, including a
  // reference to a shared object.
  const json fields =
      Merged({{"carPrefab", Asset("prefabs/car.json")},
              {"markerPrefab", Asset("prefabs/queue.json")},
              {"carParent", Ref("cars")},
              {"startPoints", starts},
              {"playerColours", json::array({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}})},
              {"lineMaterials", json::array({Asset(options.material), Asset(options.material)})},
              {"drawingMarker", Ref("drawingMarker", "VGUIElement")},
              {"colourRenderer", Ref("colour", "MeshRenderer")},
              {"startMarkerA", Ref("startMarkerA", "VGUIElement")},
              {"startMarkerB", Ref("startMarkerB", "VGUIElement")},
              {"drawState", drawState},
              {"cornerA", Ref("a")},
              {"cornerB", Ref("b")},
              {"tutorial", Ref("tutorial", "Tutorial")},
              {"lapTracker", Ref("tracker", "LapTracker")},
              {"gui", Ref("gui", "GameScreenGui")}},
             options.runnerFields);
  // The source sits on the runner's own object because drawState's drawingSource refers to it
  // there. With playOnAwake off it makes no sound until something plays it.
  return Object("runner", json::array({{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                                       {{"type", "GameScreenRunner"}, {"fields", fields}}}));
}

json GuiObject(const RaceSceneOptions& options) {
  const json fields =
      Merged({{"runner", Ref("runner", "GameScreenRunner")},
              {"guiRoot", Ref("guiRoot")},
              {"hintNotifier", Ref("hints", "VGUITextNotify")},
              {"drawPanel", Ref("DrawPanel")},
              {"drawOverlay", Ref("DrawOverlay")},
              {"racePanel", Ref("RacePanel")},
              {"timeLabel", Ref("timeLabel", "VGUILabel")},
              {"lapLabel", Ref("lapLabel", "VGUILabel")},
              {"speedMeter", Ref("meter")},
              {"speedMeterRenderer", Ref("meter", "MeshRenderer")},
              {"playerPopups", json::array({Ref("popup0", "VGUIPopup"), Ref("popup1", "VGUIPopup"),
                                            Ref("popup2", "VGUIPopup"), Ref("popup3", "VGUIPopup")})},
              {"drawControlA", Ref("controlA", "VGUIElement")},
              {"drawControlB", Ref("controlB", "VGUIElement")},
              {"lapsDonePopup", Ref("lapsDone", "VGUIPopup")},
              {"lineFullPopup", Ref("lineFull", "VGUIPopup")},
              {"lineEndedPopup", Ref("lineEnded", "VGUIPopup")},
              {"missedStartPopup", Ref("missedStart", "VGUIPopup")},
              {"raceStartPopup", Ref("raceStart", "VGUIPopup")}},
             options.guiFields);
  return Object("gui", json::array({{{"type", "GameScreenGui"}, {"fields", fields}}}));
}

}  // namespace

json Label(const std::string& id, const std::string& material, const std::string& parent) {
  return Object(id, json::array({{{"type", "TextMesh"}}, Renderer(material), {{"type", "VGUILabel"}}}),
                parent);
}

json Popup(const std::string& id, const json& fields, const std::string& type) {
  return Object(id, json::array({{{"type", "Animation"}, {"fields", {{"playAutomatically", false}}}},
                                 {{"type", type}, {"fields", fields}}}));
}

// The check point needs the trigger collider beside it: GateSegments reads the size and centre of
// that box to find the line a car has to cross.
json Gate(const std::string& name, const json& position, const json& size) {
  json collider = {{"isTrigger", true}};
  // A null size, the default argument, leaves the key out, so the collider keeps its own default
  // size.
  if (!size.is_null()) collider["size"] = size;
  json gate =
      Object(name, json::array({{{"type", "BoxCollider"}, {"fields", collider}}, {{"type", "CheckPoint"}}}));
  gate["layer"] = 8;
  gate["transform"] = {{"position", position}};
  return gate;
}

// The array order is the creation order. References run forward as well as back: the tracker names
// the runner, which is added later. Each o.back() line changes the object pushed just before it,
// so nothing may be inserted between the two.
json RaceSceneObjects(const RaceSceneOptions& options) {
  json o = json::array();
  if (options.frictionlessGround) {
    json ground = Object(
        "ground", json::array({{{"type", "BoxCollider"},
                                {"fields", {{"size", {80, 1, 80}}, {"material", {{"friction", 0}}}}}}}));
    // The box is 1 high, so a centre at y = -0.5 puts its top face at y = 0.
    ground["transform"] = Position(0, -0.5f, 0);
    o.push_back(ground);
  }
  json sound = {{"type", "GeneralSoundEffects"}};
  if (options.soundPoolSize > 0) sound["fields"] = {{"poolSize", options.soundPoolSize}};
  o.push_back(Object("sound", json::array({sound})));
  o.push_back(Object("a"));
  o.back()["transform"] = options.cornerA;
  o.push_back(Object("b"));
  o.back()["transform"] = options.cornerB;
  // These objects carry no components; only their transforms matter. The ids have to match the
  // startPoints references made in RunnerObject.
  for (std::size_t i = 0; i < options.startTransforms.size(); ++i) {
    o.push_back(Object("start" + std::to_string(i)));
    o.back()["transform"] = options.startTransforms[i];
  }
  o.push_back(Object("cars"));
  for (const json& gate : options.gates) o.push_back(gate);
  // Laps is written only when positive, so that 0 leaves the component's default in place.
  json tracker = {{"receiver", Ref("runner")}, {"findByName", true}};
  if (options.laps > 0) tracker["laps"] = options.laps;
  o.push_back(Object("tracker", json::array({{{"type", "LapTracker"}, {"fields", tracker}}})));
  // Corner a is the top left and b the bottom right. With a at (-24, 16) and b at (24, -16) in x
  // and z, the middle of the screen falls on world x = 0, z = 0.
  o.push_back(
      Object("raycaster",
             json::array({{{"type", "TouchRaycaster"},
                           {"fields", {{"topLeftCorner", Ref("a")}, {"bottomRightCorner", Ref("b")}}}}})));
  for (const char* id : {"drawingMarker", "startMarkerA", "startMarkerB", "finger"}) o.push_back(Element(id));
  o.push_back(Object("colour", json::array({Renderer(options.material)})));
  o.push_back(Object("tutorial", json::array({{{"type", "Tutorial"},
                                               {"fields",
                                                {{"runner", Ref("runner", "GameScreenRunner")},
                                                 {"finger", Ref("finger", "VGUIElement")}}}}})));
  o.push_back(RunnerObject(options));

  // Beside the panels: the labels, the meter, the drawing controls and the popups, so that a panel
  // switch shows only what it names.
  for (const char* id : {"timeLabel", "lapLabel"}) o.push_back(Label(id, options.material));
  o.push_back(Object("meter", json::array({Renderer(options.material)})));
  // The first control has a collider of its own, which a reset car is set to ignore; it stands clear of
  // the course.
  o.push_back(Object("controlA", json::array({{{"type", "BoxCollider"}}, {{"type", "VGUIElement"}}})));
  o.back()["transform"] = Position(0, 30, 0);
  o.push_back(Element("controlB"));
  o.push_back(Object("guiRoot"));
  o.back()["active"] = options.guiRootActive;
  for (const char* id :
       {"popup0", "popup1", "popup2", "popup3", "lapsDone", "lineFull", "lineEnded", "missedStart", "raceStart"})
    o.push_back(Popup(id, options.popupFields));
  // The label is merged over the shared popup fields, so the notice keeps the common display
  // settings and still points at its own text, which is added next as its child.
  o.push_back(Popup("hints", Merged(options.popupFields, {{"label", Ref("hints_text", "VGUILabel")}}),
                    "VGUITextNotify"));
  o.push_back(Label("hints_text", options.material, "hints"));

  // The race screen and its panels.
  o.push_back(GuiObject(options));
  // The panels hang under the gui object, unlike the labels and popups, and are bare objects that
  // the gui's fields refer to by id.
  for (const char* panel : {"DrawPanel", "DrawOverlay", "RacePanel"})
    o.push_back(Object(panel, json::array(), "gui"));
  for (const json& object : options.extraObjects) o.push_back(object);
  return o;
}

std::unique_ptr<engine::AudioClip> RaceSceneTest::Clip(const std::string& name) {
  return engine::AudioClip::Create(name, std::vector<std::int16_t>(8000, 0), 1, 1000);
}

// The sound player and the input lock are static state that outlives a scene, so they are reset
// here; otherwise a source or a lock left by an earlier test would carry over into this one.
RaceSceneTest::RaceSceneTest() {
  RegisterWidgetTypes();
  RegisterRaceTypes();
  ui_test::ResetSharedSoundPlayer();
  VGUIElement::inputLocked = false;
}

// Releases the lock again for tests that use another fixture, since this one may end in the middle
// of a phase that holds it.
RaceSceneTest::~RaceSceneTest() { VGUIElement::inputLocked = false; }

void RaceSceneTest::WriteRaceScene(const std::string& name, const RaceSceneOptions& options) {
  WriteData("materials/line.json", R"({"shader": "Unlit/Color", "color": [1, 1, 1, 1]})");
  WriteData("prefabs/marker.json",
            json{{"objects", json::array({Object("marker", json::array({Renderer("materials/line.json")}))})}}
                .dump());
  WriteData("prefabs/queue.json",
            json{{"objects",
                  json::array({Object("queue", json::array({{{"type", "ObjectQueue"},
                                                             {"fields",
                                                              {{"markerPrefab", Asset("prefabs/marker.json")},
                                                               {"minSpacing", 0}}}}}))})}}
                .dump());
  json body = {{"mass", 0.1}, {"angularDrag", 10}};
  if (!options.carGravity) body["useGravity"] = false;
  json box = {{"size", {0.3, 0.2, 0.5}}};
  // The ground made in RaceSceneObjects has zero friction under the same option, so both sides of
  // the contact are without it.
  if (options.frictionlessGround) box["material"] = {{"friction", 0}};
  // The three bodies are empty children of the car, so the box on the root is the prefab's only
  // collider.
  const json car = Object(
      "car", json::array({{{"type", "Rigidbody"}, {"fields", body}},
                          {{"type", "BoxCollider"}, {"fields", box}},
                          {{"type", "Car"},
                           {"fields", {{"bodies", json::array({Ref("red"), Ref("green"), Ref("blue")})}}}}}));
  WriteData("prefabs/car.json", json{{"objects", json::array({car, Object("red", json::array(), "car"),
                                                              Object("green", json::array(), "car"),
                                                              Object("blue", json::array(), "car")})}}
                                    .dump());
  WriteScene(name, json{{"objects", RaceSceneObjects(options)}}.dump());
}

// Needs a loaded scene that holds the runner, as both lookups are dereferenced directly. The
// lookup is repeated on each call, so it follows a newly loaded scene.
GameScreenRunner& RaceSceneTest::Runner() {
  return *engine::GameObject::Find("runner")->GetComponent<GameScreenRunner>();
}

// Compares clip pointers, not names: pass the same clip object that the phase was given. It tells
// that a source holds the clip, not that it is still sounding.
bool RaceSceneTest::Played(const engine::AudioClip* clip) {
  for (const auto& source : AudioSourcePool::sources) {
    if (source && source->clip() == clip) return true;
  }
  return false;
}

}  // namespace race_test
