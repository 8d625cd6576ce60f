/*
 * Writes a scene as JSON, loads it into the headless engine and gives tests typed access to what
 * came out of it. The free functions each build one object or list, and SceneObjects joins them
 * into the scene, where objects point at each other by id. The fixture's constructor registers the
 * component types, resets static game state and writes the assets that the scene names; LoadLevel
 * then writes the scene itself, loads it and runs a frame. After that, tests advance time with
 * Frames and look objects up by name. An id, name or asset path used in one place must therefore
 * match the place that makes it.
 */
#pragma once
// A small headless level scene with everything the race runner, its phases and the race screen reach:
// the runner with its sound source and its three phases, the race screen's panels with their lists,
// labels, medal and flag pool, the popups and notices (0.5 s show clip), the start markers, three gates,
// the lap tracker, the score service client, the tutorial and a car prefab. The panels are the race
// screen's children; the drawing controls, labels and popups stand beside it, so a panel switch shows
// only what it names. Frames are 0.25 s, so every timed step falls on a frame.
//
// The scene is named by a level key, which the runner selects at wake-up (the first level shows the
// tutorial); LoadLevel selects the level first, as the menu does before it loads a level. Tests start
// with an empty store, one player and no start mode.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/file_bytes.hpp"
#include "engine/math/color.hpp"
#include "engine/render/image_codec.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/container.hpp"
#include "engine/scene/game_object.hpp"
#include "race/finish_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/game_state.hpp"
#include "race/player_resources.hpp"
#include "race/race_types.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/scores_types.hpp"
#include "tests/support/engine_fixture.hpp"
#include "tests/support/temp_dir.hpp"
#include "ui/game_screen_gui.hpp"
#include "ui/general_sound_effects.hpp"
#include "ui/tutorial.hpp"
#include "ui/ui_types.hpp"
#include "ui/vgui_element.hpp"
#include "ui/vgui_text_list.hpp"

namespace race_screen_test {

using nlohmann::json;

// Points at another object of the same scene or prefab by its id, not its name. The form with a
// component is for fields that hold a component, such as a VGUILabel, and the short form for
// fields that take the object, such as guiRoot.
inline json Ref(const std::string& id) { return {{"ref", id}}; }
inline json Ref(const std::string& id, const std::string& component) {
  return {{"ref", id}, {"component", component}};
}
// The path is the one the file was given in WriteData, for example materials/white.json.
inline json Asset(const std::string& path) { return {{"asset", path}}; }

// The id also serves as the name, so Find accepts it. Callers that need another name overwrite the
// "name" entry afterwards, which leaves references by id intact. Without a parent the key is left
// out and the object stands at the top of the scene.
inline json Object(const std::string& id, const json& components = json::array(),
                   const std::string& parent = "") {
  json object = {{"id", id}, {"name", id}, {"components", components}};
  if (!parent.empty()) object["parent"] = parent;
  return object;
}

// A label on a text mesh with a renderer of its own (the list lines colour it).
inline json Label(const std::string& id, const std::string& parent = "") {
  // Red reads a line's colour from the material of this renderer, so a label used in a list cannot
  // do without it.
  return Object(
      id,
      json::array({{{"type", "TextMesh"}},
                   {{"type", "MeshRenderer"}, {"fields", {{"material", Asset("materials/white.json")}}}},
                   {{"type", "VGUILabel"}}}),
      parent);
}

// A text list "id" of `lines` lines Line1.., each with a label and, unless flagType is empty, a flag
// element of that type named like the game's flag element.
inline void AddList(json& objects, const std::string& id, const std::string& parent, int lines,
                    const std::string& flagType) {
  objects.push_back(Object(id, json::array({{{"type", "VGUITextList"}}}), parent));
  for (int n = 1; n <= lines; ++n) {
    // Ids carry the list's own id and stay unique: the first line of multiRanking is
    // multiRanking_line1, with multiRanking_line1_label and multiRanking_line1_flag below it.
    const std::string line = id + "_line" + std::to_string(n);
    json lineObject = Object(line,
                             json::array({{{"type", "VGUITextListLine"},
                                           {"fields", {{"label", Ref(line + "_label", "VGUILabel")}}}}}),
                             id);
    // Only the name is shortened to Line1, Line2 and so on. The lists share these names, so
    // Find("Line1") gives the first such line in the scene; to reach the line of a certain list,
    // go through that list's lines.
    lineObject["name"] = "Line" + std::to_string(n);
    objects.push_back(lineObject);
    objects.push_back(Label(line + "_label", line));
    if (flagType.empty()) continue;
    json flagFields = json::object();
    // A material switch needs its materials and the renderer it works on, which is the flag's own.
    // The other flag type used here, VGUIRenderedElement, gets no fields.
    if (flagType == "VGUIMaterialSwitch") {
      flagFields = {{"materials", json::array({Asset("materials/body0.json"), Asset("materials/body1.json"),
                                               Asset("materials/body2.json")})},
                    {"targetRenderer", Ref(line + "_flag", "MeshRenderer")}};
    }
    json flag =
        Object(line + "_flag",
               json::array({{{"type", "MeshRenderer"}}, {{"type", flagType}, {"fields", flagFields}}}), line);
    // Taking the name from the constant keeps the scene in step with FinishState when the constant
    // changes.
    flag["name"] = FinishState::kFlagElementName;
    objects.push_back(flag);
  }
}

// A VGUITextNotify refers to a label with the id of the popup plus "_text", which is not made
// here; the caller has to add it, as SceneObjects does for hints and opponent.
inline json Popup(const std::string& id, const std::string& type = "VGUIPopup") {
  json fields = {
      {"showClip", Asset("clips/in.json")}, {"hideClip", Asset("clips/out.json")}, {"displayTime", 1}};
  if (type == "VGUITextNotify") fields["label"] = Ref(id + "_text", "VGUILabel");
  return Object(id, json::array({{{"type", "Animation"}, {"fields", {{"playAutomatically", false}}}},
                                 {{"type", type}, {"fields", fields}}}));
}

inline json Element(const std::string& id, const std::string& parent = "") {
  return Object(id, json::array({{{"type", "VGUIElement"}}}), parent);
}

// A test calls LoadLevel before it uses the accessors, because the objects they look for come into
// being there. Changes to the static game state, such as another start mode, belong after the
// constructor, which resets that state.
class RaceScreenTest : public testing_support::EngineTest {
 protected:
  // 0.25 has an exact binary value, so adding up frames meets times such as 0.5 and 1 without a
  // rounding error.
  static constexpr double kFrame = 0.25;
  // These names must match the objects that SceneObjects makes, as ShownPanels looks up every one
  // of them and Find throws for a name it does not know. The order here is also the order of the
  // lists that tests compare with.
  static constexpr const char* kPanels[] = {"DrawPanel",    "DrawOverlay", "RacePanel",    "FinishBase",
                                            "FinishCommon", "MultiResult", "SingleResult", "OnlineResult",
                                            "OnlineError",  "Waiting",     "Loading"};

  RaceScreenTest() {
    // The scene names its components by type, such as "VGUILabel" or "Car", so the types are
    // registered before anything is loaded.
    RegisterUiTypes();
    RegisterRaceTypes();
    RegisterScoresTypes();
    // Static members outlive the scene of an earlier test in the same process, so the pointer and
    // the input lock are cleared before a new scene wakes up.
    GeneralSoundEffects::instance = nullptr;
    VGUIElement::inputLocked = false;
    ResetRun();
    // The loop takes references and so changes the shared level table itself. A result or best
    // time that one test reached would otherwise carry over into the next.
    for (LevelData& level : GameState::GetLevels()) {
      level.result = -1;
      level.bestTime = -1.0f;
    }
    // The show clip moves x from 0 to 1 in 0.5 s, which is two frames, and the hide clip moves it
    // back in 0.25 s, which is one. A new clip length should stay a multiple of kFrame, or the
    // step ends between two frames.
    WriteData("clips/in.json",
              R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}]})");
    WriteData("clips/out.json",
              R"({"curves": [{"property": "localPosition.x", "keys": [[0, 1], [0.25, 0]]}]})");
    for (const char* name : {"white", "body0", "body1", "body2", "medal0", "medal1", "fallback", "pool0",
                             "pool1", "pool2", "pool3"}) {
      // The materials have the same content, so tests can tell them apart by which one is in use
      // but not by how they look.
      WriteData(std::string("materials/") + name + ".json", R"({"shader": "Unlit/Texture"})");
    }
    // The one-pixel image is encoded in a folder of its own, and its bytes are then written once
    // for each flag key. The folder may go at the end of the constructor because nothing refers to
    // it any more.
    testing_support::TempDir folder;
    engine::detail::WritePng(folder.path() / "p.png", 1, 1, std::vector<std::uint8_t>{10, 20, 30, 255});
    const std::string png = engine::detail::ReadFileBytes(folder.path() / "p.png");
    for (const char* key : {"own", "ann", "bo", "cy"})
      WriteData(std::string("resources/flags/") + key + ".png", png);
    // The three bodies are bare children of the car, listed as red, green and blue, the same order
    // as the runner's playerColours.
    WriteData(
        "prefabs/car.json",
        json{{"objects",
              json::array(
                  {Object(
                       "car",
                       json::array({{{"type", "Rigidbody"}, {"fields", {{"mass", 0.1}, {"angularDrag", 10}}}},
                                    {{"type", "BoxCollider"}, {"fields", {{"size", {0.3, 0.2, 0.5}}}}},
                                    {{"type", "Car"},
                                     {"fields",
                                      {{"bodies", json::array({Ref("red"), Ref("green"), Ref("blue")})}}}}})),
                   Object("red", json::array(), "car"), Object("green", json::array(), "car"),
                   Object("blue", json::array(), "car")})}}
            .dump());
    WriteData(
        "prefabs/marker.json",
        json{{"objects", json::array({Object("marker", json::array({{{"type", "MeshRenderer"}}}))})}}.dump());
    // Markers are reached in two steps: the runner's markerPrefab is this queue, and the queue's
    // own markerPrefab is the marker written above.
    WriteData(
        "prefabs/queue.json",
        json{{"objects",
              json::array({Object(
                  "queue", json::array({{{"type", "ObjectQueue"},
                                         {"fields", {{"markerPrefab", Asset("prefabs/marker.json")}}}}}))})}}
            .dump());
  }
  ~RaceScreenTest() override {
    // The engine's log tells what a failing scene ran into.
    if (HasFailure()) {
      for (const auto& line : log().lines()) std::cerr << "log: " << line.message << '\n';
    }
    // The static state is put back here as well, so that a test of another fixture that runs later
    // in the process does not inherit this one's mode or lock.
    ResetRun();
    VGUIElement::inputLocked = false;
  }

  // Runs in both the constructor and the destructor and touches nothing but GameState's static
  // members, so it does not need a loaded scene.
  static void ResetRun() {
    GameState::SetSinglePlayer();
    GameState::raceBuiltinLine = false;
    GameState::raceLocalBest = false;
    GameState::raceOnlineBest = false;
    GameState::separateStarts = false;
  }

  // Loads the scene named by the level key and runs its first frame (wake-up, start, set-up).
  void LoadLevel(const std::string& key) {
    // The menu selects the level before it loads the level's scene.
    GameState::SelectLevelByKey(key);
    // The scene file takes the level key as its name, and that name is what ties the scene to its
    // level. The objects are built anew on each call, so a second load does not see changes made
    // to the first scene.
    WriteScene(key, json{{"objects", SceneObjects()}}.dump());
    Load(key);
    Frames(1);
  }
  void Frames(int count) { RunFrames(count, kFrame); }

  // References may point ahead: the tracker names the runner well before the runner is added.
  // Positions in the array matter in a few places, though, where an object is changed by its index
  // or through back() after it was added.
  static json SceneObjects() {
    json o = json::array();
    o.push_back(Object("sound", json::array({{{"type", "GeneralSoundEffects"}}})));
    for (const char* id : {"a", "b", "start0", "start1", "start2", "cars"}) o.push_back(Object(id));
    // Index 0 is the sound object, so 1 and 2 are a and b; an object added before them would shift
    // both. The two corners span 48 by 32 units, the 3:2 shape of a 480 x 320 screen, and serve
    // the touch raycaster as well as the runner.
    o[1]["transform"] = {{"position", {-24, 0, 16}}};
    o[2]["transform"] = {{"position", {24, 0, -16}}};
    for (int n = 1; n <= 3; ++n) {
      // Each gate is a trigger, so a car can drive through it instead of being stopped. They stand
      // in a row at x = 10, 20 and 30.
      json gate = Object("Gate" + std::to_string(n),
                         json::array({{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                                      {{"type", "CheckPoint"}}}));
      gate["layer"] = 8;
      gate["transform"] = {{"position", {n * 10, 0, 0}}};
      o.push_back(gate);
    }
    // No gate is listed here; with findByName set, the names Gate1 to Gate3 are what connects them
    // to the tracker. Two laps keep a race short while still having a lap that is not the last.
    o.push_back(Object(
        "tracker",
        json::array({{{"type", "LapTracker"},
                      {"fields", {{"receiver", Ref("runner")}, {"findByName", true}, {"laps", 2}}}}})));
    o.push_back(
        Object("raycaster",
               json::array({{{"type", "TouchRaycaster"},
                             {"fields", {{"topLeftCorner", Ref("a")}, {"bottomRightCorner", Ref("b")}}}}})));
    for (const char* id : {"drawingMarker", "startMarkerA", "startMarkerB", "finger"})
      o.push_back(Element(id));
    o.push_back(Object("colour", json::array({{{"type", "MeshRenderer"},
                                               {"fields", {{"material", Asset("materials/white.json")}}}}})));
    o.push_back(Object("fetcher", json::array({{{"type", "LocationFetcher"}}})));
    o.push_back(Object(
        "client", json::array({{{"type", "NetworkHiscores"},
                                {"fields", {{"locationFetcher", Ref("fetcher", "LocationFetcher")}}}}})));
    // The tutorial and the runner refer to each other, so whichever is renamed, the other's field
    // has to follow.
    o.push_back(Object("tutorial", json::array({{{"type", "Tutorial"},
                                                 {"fields",
                                                  {{"runner", Ref("runner", "GameScreenRunner")},
                                                   {"finger", Ref("finger", "VGUIElement")}}}}})));
    // The audio source and the runner share one object, and drawState's drawingSource points back
    // at that source. The draw, race and finish states are written as nested fields because they
    // are parts of the runner and not components; Finish() therefore reaches its state through
    // Runner().
    o.push_back(Object(
        "runner", json::array({{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                               {{"type", "GameScreenRunner"},
                                {"fields",
                                 {{"carPrefab", Asset("prefabs/car.json")},
                                  {"markerPrefab", Asset("prefabs/queue.json")},
                                  {"carParent", Ref("cars")},
                                  {"startPoints", json::array({Ref("start0"), Ref("start1"), Ref("start2")})},
                                  {"playerColours", json::array({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}})},
                                  {"lineMaterials", json::array({Asset("materials/white.json"),
                                                                 Asset("materials/white.json")})},
                                  {"drawingMarker", Ref("drawingMarker", "VGUIElement")},
                                  {"colourRenderer", Ref("colour", "MeshRenderer")},
                                  {"startMarkerA", Ref("startMarkerA", "VGUIElement")},
                                  {"startMarkerB", Ref("startMarkerB", "VGUIElement")},
                                  {"drawState",
                                   {{"touchRaycaster", Ref("raycaster", "TouchRaycaster")},
                                    {"drawingSource", Ref("runner", "AudioSource")}}},
                                  {"raceState", json::object()},
                                  {"finishState", {{"networkHiscores", Ref("client", "NetworkHiscores")}}},
                                  {"cornerA", Ref("a")},
                                  {"cornerB", Ref("b")},
                                  {"tutorial", Ref("tutorial", "Tutorial")},
                                  {"lapTracker", Ref("tracker", "LapTracker")},
                                  {"gui", Ref("gui", "GameScreenGui")}}}}})));

    // Beside the panels: labels, the meter, the drawing controls, the popups and the flag pool.
    for (const char* id : {"timeLabel", "lapLabel", "rankLabel", "replyTimeLabel", "infoLabel"})
      o.push_back(Label(id));
    o.push_back(Object("meter", json::array({{{"type", "MeshRenderer"},
                                              {"fields", {{"material", Asset("materials/white.json")}}}}})));
    o.push_back(Element("controlA"));
    o.push_back(Element("controlB"));
    // The root and its child each carry their own inactive flag, so a test can tell whether
    // showing the root turns on the child too.
    json root = Object("guiRoot");
    root["active"] = false;
    o.push_back(root);
    o.push_back(Element("rootChild", "guiRoot"));
    o.back()["active"] = false;
    for (const char* id : {"popup0", "popup1", "popup2", "popup3", "lapsDone", "lineFull", "raceStart"})
      o.push_back(Popup(id));
    // The label that Popup refers to as hints_text or opponent_text is made here, as a child of
    // its notice.
    for (const char* id : {"hints", "opponent"}) {
      o.push_back(Popup(id, "VGUITextNotify"));
      o.push_back(Label(std::string(id) + "_text", id));
    }
    json opponentFlag =
        Object("opponentFlag", json::array({{{"type", "MeshRenderer"}}, {{"type", "VGUIRenderedElement"}}}),
               "opponent");
    // Find goes by the name, which is now the constant, and not by the id opponentFlag. Flags in
    // the lists bear the same name, so this one is best reached through its parent.
    opponentFlag["name"] = FinishState::kFlagElementName;
    o.push_back(opponentFlag);
    // Four materials match the four flag images written in the constructor and the four lines of
    // onlineLines. The prefix "flags/" leads to the files under resources/flags.
    json pool = json::array();
    for (int i = 0; i < 4; ++i) pool.push_back(Asset("materials/pool" + std::to_string(i) + ".json"));
    o.push_back(Object("flags", json::array({{{"type", "MaterialCycler"},
                                              {"fields",
                                               {{"materials", pool},
                                                {"texturePrefix", "flags/"},
                                                {"fallbackMaterial", Asset("materials/fallback.json")}}}}})));

    // The race screen and its panels.
    o.push_back(Object(
        "gui",
        json::array(
            {{{"type", "GameScreenGui"},
              {"fields",
               {{"runner", Ref("runner", "GameScreenRunner")},
                {"guiRoot", Ref("guiRoot")},
                {"hintNotifier", Ref("hints", "VGUITextNotify")},
                {"opponentNotifier", Ref("opponent", "VGUITextNotify")},
                {"drawPanel", Ref("DrawPanel")},
                {"timeLabel", Ref("timeLabel", "VGUILabel")},
                {"lapLabel", Ref("lapLabel", "VGUILabel")},
                {"speedMeter", Ref("meter")},
                {"speedMeterRenderer", Ref("meter", "MeshRenderer")},
                {"drawOverlay", Ref("DrawOverlay")},
                {"playerPopups", json::array({Ref("popup0", "VGUIPopup"), Ref("popup1", "VGUIPopup"),
                                              Ref("popup2", "VGUIPopup"), Ref("popup3", "VGUIPopup")})},
                {"drawControlA", Ref("controlA", "VGUIElement")},
                {"drawControlB", Ref("controlB", "VGUIElement")},
                {"lapsDonePopup", Ref("lapsDone", "VGUIPopup")},
                {"lineFullPopup", Ref("lineFull", "VGUIPopup")},
                {"raceStartPopup", Ref("raceStart", "VGUIPopup")},
                {"racePanel", Ref("RacePanel")},
                {"finishBasePanel", Ref("FinishBase")},
                {"finishCommonPanel", Ref("FinishCommon")},
                {"multiResultPanel", Ref("MultiResult")},
                {"singleResultPanel", Ref("SingleResult")},
                {"multiRankingList", Ref("multiRanking", "VGUITextList")},
                {"singleRankingList", Ref("singleRanking", "VGUITextList")},
                {"hiscoreLines", Ref("hiscores", "VGUITextList")},
                {"firstWinHidden", Ref("firstWinHidden", "VGUIElement")},
                {"firstWinShown", Ref("firstWinShown", "VGUIElement")},
                {"resultMedal", Ref("medal", "VGUIMaterialSwitch")},
                {"flagMaterials", Ref("flags", "MaterialCycler")},
                {"onlineResultPanel", Ref("OnlineResult")},
                {"onlineErrorPanel", Ref("OnlineError")},
                {"onlineLines", Ref("onlineLines", "VGUITextList")},
                {"rankLabel", Ref("rankLabel", "VGUILabel")},
                {"replyTimeLabel", Ref("replyTimeLabel", "VGUILabel")},
                {"infoLabel", Ref("infoLabel", "VGUILabel")},
                {"ownFlag", Ref("ownFlag", "VGUIRenderedElement")},
                {"menuLoadingIndicator", Ref("Loading", "VGUIElement")},
                {"waitingIndicator", Ref("Waiting", "VGUIElement")}}}}})));
    // These nine are bare objects that are only switched on and off. Waiting and Loading follow as
    // elements because the race screen refers to them as VGUIElement; together they make up the
    // eleven names in kPanels.
    for (const char* panel : {"DrawPanel", "DrawOverlay", "RacePanel", "FinishBase", "FinishCommon",
                              "MultiResult", "SingleResult", "OnlineResult", "OnlineError"}) {
      o.push_back(Object(panel, json::array(), "gui"));
    }
    o.push_back(Element("Waiting", "gui"));
    o.push_back(Element("Loading", "gui"));
    // The three lines match the runner's three start points, so a full field of racers fits into
    // this list.
    AddList(o, "multiRanking", "MultiResult", 3, "VGUIMaterialSwitch");
    AddList(o, "singleRanking", "SingleResult", 2, "VGUIMaterialSwitch");
    // An empty flag type leaves these lines with a label only.
    AddList(o, "hiscores", "SingleResult", 3, "");
    // Under the panel that every result panel shows, so the online result shows them again.
    o.push_back(Element("firstWinShown", "FinishCommon"));
    o.push_back(Element("firstWinHidden", "FinishCommon"));
    // The medal switches the material of its own renderer between two choices. As a child of
    // SingleResult it goes out of sight together with that panel.
    o.push_back(Object(
        "medal",
        json::array(
            {{{"type", "MeshRenderer"}},
             {{"type", "VGUIMaterialSwitch"},
              {"fields",
               {{"materials", json::array({Asset("materials/medal0.json"), Asset("materials/medal1.json")})},
                {"targetRenderer", Ref("medal", "MeshRenderer")}}}}}),
        "SingleResult"));
    // Flags here are rendered elements, as are the player's own flag and the opponent's, whereas
    // the two ranking lists switch between the three body materials.
    AddList(o, "onlineLines", "OnlineResult", 4, "VGUIRenderedElement");
    o.push_back(Object("ownFlag",
                       json::array({{{"type", "MeshRenderer"}}, {{"type", "VGUIRenderedElement"}}}),
                       "OnlineResult"));
    return o;
  }

  // Any object of the scene by name, inactive ones too.
  engine::GameObject& Find(const std::string& name) {
    // Returns the first match in scene order, so a name that several objects share, such as Line1,
    // does not reach the later ones.
    for (engine::GameObject* object : engine().scene().ObjectsInOrder()) {
      if (object->name() == name) return *object;
    }
    throw std::runtime_error("no object " + name);
  }
  // Each of these accessors relies on SceneObjects putting that component on the object of that
  // name, so the two must change together. They look the object up again on every call and thus
  // follow a newly loaded scene.
  GameScreenRunner& Runner() { return *Find("runner").GetComponent<GameScreenRunner>(); }
  GameScreenGui& Gui() { return *Find("gui").GetComponent<GameScreenGui>(); }
  Tutorial& TheTutorial() { return *Find("tutorial").GetComponent<Tutorial>(); }
  NetworkHiscores& Client() { return *Find("client").GetComponent<NetworkHiscores>(); }
  FinishState& Finish() { return *Runner().finishState; }

  // Warnings and errors the engine's log has taken so far.
  int Complaints() const {
    return log().Count(engine::LogLevel::Warning, "") + log().Count(engine::LogLevel::Error, "");
  }

  // The panels of the race screen that are shown, in kPanels order.
  std::vector<std::string> ShownPanels() {
    std::vector<std::string> shown;
    for (const char* panel : kPanels) {
      if (Find(panel).active()) shown.emplace_back(panel);
    }
    return shown;
  }

  // Racer i finished in times[i] seconds (its car's own time; no stored time).
  void SetTimes(const std::vector<float>& times) {
    // With a start at 0 the finish time is the driving time itself: {31.5, 30} gives racer 0 a
    // time of 31.5 s and racer 1 a time of 30 s. Racers past the end of times keep what they had,
    // and there must be a racer for each entry.
    for (std::size_t i = 0; i < times.size(); ++i) {
      PlayerResources& racer = Runner().GetPlayer(static_cast<int>(i));
      racer.startTime = 0.0f;
      racer.finishTime = times[i];
      racer.timeOverride = -1.0f;
      racer.racing = false;
    }
  }

  // The texts of the shown lines of a list ("" for a hidden line) and whether each line's label is red.
  static std::vector<std::string> Texts(const VGUITextList& list) {
    std::vector<std::string> texts;
    // A hidden line keeps its place as an empty text, so index i is always the line named Line(i +
    // 1). A shown line without text looks the same in the result.
    for (const auto& line : list.lines) texts.push_back(line->IsVisible() ? line->label->GetText() : "");
    return texts;
  }
  static std::vector<bool> Red(const VGUITextList& list) {
    std::vector<bool> red;
    for (const auto& line : list.lines) {
      const engine::Color c = line->label->GetComponent<engine::Renderer>()->material()->color();
      // Comparing exactly works because 0 and 1 have exact float values; a tint that is only close
      // to red, or not fully opaque, counts as not red. Hidden lines are judged too, so the result
      // has as many entries as the list has lines.
      red.push_back(c.r == 1.0f && c.g == 0.0f && c.b == 0.0f && c.a == 1.0f);
    }
    return red;
  }
};

}  // namespace race_screen_test
