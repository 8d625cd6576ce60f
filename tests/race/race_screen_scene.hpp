#pragma once
// The shared race scene with what the results phase and the race screen's result panels reach besides:
// the score service client, the result panels with their lists, labels, medal, verdicts and flag pool, the
// opponent's notice and a race screen root that starts hidden. Popups and notices come in with a 0.5 s
// clip and stay a second. The panels are the race screen's children; the drawing controls, labels and
// popups stand beside it, so a panel switch shows only what it names. Frames are 0.25 s, so every timed
// step falls on a frame.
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
#include "game/game_state.hpp"
#include "online/online_types.hpp"
#include "race/finish_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "scores/hiscore_list.hpp"
#include "tests/race/race_test_scene.hpp"
#include "tests/support/temp_dir.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_text_list.hpp"

namespace race_screen_test {

using race_test::Asset;
using race_test::Element;
using race_test::json;
using race_test::Object;
using race_test::Ref;

// A label in the white material, which a list line colours.
inline json Label(const std::string& id, const std::string& parent = "") {
  return race_test::Label(id, "materials/white.json", parent);
}

// A text list "id" of `lines` lines Line1.., each with a label and, unless flagType is empty, a flag
// element of that type named like the game's flag element; a material switch among the first
// flagMaterials of the materials body0, body1, ...
inline void AddList(json& objects, const std::string& id, const std::string& parent, int lines,
                    const std::string& flagType, int flagMaterials = 0) {
  objects.push_back(Object(id, json::array({{{"type", "VGUITextList"}}}), parent));
  for (int n = 1; n <= lines; ++n) {
    const std::string line = id + "_line" + std::to_string(n);
    json lineObject = Object(line,
                             json::array({{{"type", "VGUITextListLine"},
                                           {"fields", {{"label", Ref(line + "_label", "VGUILabel")}}}}}),
                             id);
    lineObject["name"] = "Line" + std::to_string(n);
    objects.push_back(lineObject);
    objects.push_back(Label(line + "_label", line));
    if (flagType.empty()) continue;
    json flagFields = json::object();
    if (flagType == "VGUIMaterialSwitch") {
      json materials = json::array();
      for (int m = 0; m < flagMaterials; ++m)
        materials.push_back(Asset("materials/body" + std::to_string(m) + ".json"));
      flagFields = {{"materials", materials}, {"targetRenderer", Ref(line + "_flag", "MeshRenderer")}};
    }
    json flag =
        Object(line + "_flag",
               json::array({{{"type", "MeshRenderer"}}, {{"type", flagType}, {"fields", flagFields}}}), line);
    flag["name"] = FinishState::kFlagElementName;
    objects.push_back(flag);
  }
}

class RaceScreenTest : public race_test::RaceSceneTest {
 protected:
  static constexpr double kFrame = 0.25;
  static constexpr const char* kPanels[] = {"DrawPanel",    "DrawOverlay", "RacePanel",    "FinishBase",
                                            "FinishCommon", "MultiResult", "SingleResult", "OnlineResult",
                                            "OnlineError",  "Waiting",     "Loading"};

  RaceScreenTest() {
    RegisterOnlineTypes();
    ResetRun();
    for (LevelData& level : GameState::GetLevels()) {
      level.result = -1;
      level.bestTime = -1.0f;
    }
    WriteData("clips/in.json",
              R"({"curves": [{"property": "localPosition.x", "keys": [[0, 0], [0.5, 1]]}]})");
    WriteData("clips/out.json",
              R"({"curves": [{"property": "localPosition.x", "keys": [[0, 1], [0.25, 0]]}]})");
    for (const char* name : {"white", "body0", "body1", "body2", "body3", "medal0", "medal1", "fallback",
                             "pool0", "pool1", "pool2", "pool3"}) {
      WriteData(std::string("materials/") + name + ".json", R"({"shader": "Unlit/Texture"})");
    }
    testing_support::TempDir folder;
    engine::detail::WritePng(folder.path() / "p.png", 1, 1, std::vector<std::uint8_t>{10, 20, 30, 255});
    const std::string png = engine::detail::ReadFileBytes(folder.path() / "p.png");
    for (const char* key : {"own", "ann", "bo", "cy"})
      WriteData(std::string("resources/flags/") + key + ".png", png);
  }
  ~RaceScreenTest() override {
    // The engine's log tells what a failing scene ran into.
    if (HasFailure()) {
      for (const auto& line : log().lines()) std::cerr << "log: " << line.message << '\n';
    }
    ResetRun();
  }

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
    WriteRaceScene(key, SceneOptions());
    Load(key);
    Frames(1);
  }
  void Frames(int count) { RunFrames(count, kFrame); }

  // Shows and hides in 0.5 s and 0.25 s, and stays a second.
  static json PopupFields() {
    return {{"showClip", Asset("clips/in.json")}, {"hideClip", Asset("clips/out.json")}, {"displayTime", 1}};
  }

  static race_test::RaceSceneOptions SceneOptions() {
    race_test::RaceSceneOptions options;
    for (int n = 1; n <= 3; ++n)
      options.gates.push_back(race_test::Gate("Gate" + std::to_string(n), {n * 10, 0, 0}));
    options.cornerA = race_test::Position(-24, 0, 16);
    options.cornerB = race_test::Position(24, 0, -16);
    options.startTransforms.assign(3, race_test::Position(0, 0, 0));
    options.laps = 2;
    options.material = "materials/white.json";
    options.guiRootActive = false;
    options.popupFields = PopupFields();
    options.runnerFields = {{"raceState", json::object()},
                            {"finishState",
                             {{"networkHiscores", Ref("client", "NetworkHiscores")},
                              {"winElement", Ref("winVerdict", "VGUIElement")},
                              {"lossElement", Ref("lossVerdict", "VGUIElement")}}}};
    options.guiFields = {{"opponentNotifier", Ref("opponent", "VGUITextNotify")},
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
                         {"waitingIndicator", Ref("Waiting", "VGUIElement")}};
    options.extraObjects = ResultObjects();
    return options;
  }

  // The score service client, the result labels, the opponent's notice, the flag pool and the result
  // panels with their lists; the screen's root starts hidden.
  static json ResultObjects() {
    json o = json::array();
    o.push_back(Object("fetcher", json::array({{{"type", "LocationFetcher"}}})));
    o.push_back(Object(
        "client", json::array({{{"type", "NetworkHiscores"},
                                {"fields", {{"locationFetcher", Ref("fetcher", "LocationFetcher")}}}}})));
    for (const char* id : {"rankLabel", "replyTimeLabel", "infoLabel"}) o.push_back(Label(id));
    o.push_back(Element("rootChild", "guiRoot"));
    o.back()["active"] = false;
    json fields = PopupFields();
    fields["label"] = Ref("opponent_text", "VGUILabel");
    o.push_back(race_test::Popup("opponent", fields, "VGUITextNotify"));
    o.push_back(Label("opponent_text", "opponent"));
    json opponentFlag =
        Object("opponentFlag", json::array({{{"type", "MeshRenderer"}}, {{"type", "VGUIRenderedElement"}}}),
               "opponent");
    opponentFlag["name"] = FinishState::kFlagElementName;
    o.push_back(opponentFlag);
    json pool = json::array();
    for (int i = 0; i < 4; ++i) pool.push_back(Asset("materials/pool" + std::to_string(i) + ".json"));
    o.push_back(Object("flags", json::array({{{"type", "MaterialCycler"},
                                              {"fields",
                                               {{"materials", pool},
                                                {"texturePrefix", "flags/"},
                                                {"fallbackMaterial", Asset("materials/fallback.json")}}}}})));
    for (const char* panel :
         {"FinishBase", "FinishCommon", "MultiResult", "SingleResult", "OnlineResult", "OnlineError"}) {
      o.push_back(Object(panel, json::array(), "gui"));
    }
    o.push_back(Element("Waiting", "gui"));
    o.push_back(Element("Loading", "gui"));
    // A flag for each player; for the single player, the opponent lines' kinds.
    AddList(o, "multiRanking", "MultiResult", 3, "VGUIMaterialSwitch", 3);
    AddList(o, "singleRanking", "SingleResult", 2, "VGUIMaterialSwitch", 4);
    AddList(o, "hiscores", "SingleResult", 3, "");
    // Under the panel that every result panel shows, so the online result shows them again.
    o.push_back(Element("firstWinShown", "FinishCommon"));
    o.push_back(Element("firstWinHidden", "FinishCommon"));
    o.push_back(Object(
        "medal",
        json::array(
            {{{"type", "MeshRenderer"}},
             {{"type", "VGUIMaterialSwitch"},
              {"fields",
               {{"materials", json::array({Asset("materials/medal0.json"), Asset("materials/medal1.json")})},
                {"targetRenderer", Ref("medal", "MeshRenderer")}}}}}),
        "SingleResult"));
    o.push_back(Element("winVerdict", "SingleResult"));
    o.push_back(Element("lossVerdict", "SingleResult"));
    AddList(o, "onlineLines", "OnlineResult", 4, "VGUIRenderedElement");
    o.push_back(Object("ownFlag",
                       json::array({{{"type", "MeshRenderer"}}, {{"type", "VGUIRenderedElement"}}}),
                       "OnlineResult"));
    return o;
  }

  // Any object of the scene by name, inactive ones too.
  engine::GameObject& Find(const std::string& name) {
    for (engine::GameObject* object : engine().scene().ObjectsInOrder()) {
      if (object->name() == name) return *object;
    }
    throw std::runtime_error("no object " + name);
  }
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
    for (const auto& line : list.lines) texts.push_back(line->IsVisible() ? line->label->GetText() : "");
    return texts;
  }
  static std::vector<bool> Red(const VGUITextList& list) {
    std::vector<bool> red;
    for (const auto& line : list.lines) {
      const engine::Color c = line->label->GetComponent<engine::Renderer>()->material()->color();
      red.push_back(c.r == 1.0f && c.g == 0.0f && c.b == 0.0f && c.a == 1.0f);
    }
    return red;
  }
};

}  // namespace race_screen_test
