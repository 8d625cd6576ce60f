/*
 * Drives the real menu scene for the tests built on it. Construction registers the scene's types,
 * selects the game's assets and resets the state of the run; a test then saves names or wins and
 * loads the menu, which reads them. Objects are found by name and pressed either directly through
 * Click or through scripted input with Tap and Type, which both go through Play and run frames.
 * Panels, the loaded scene and logged complaints are read back as plain values.
 */
#include "tests/menu/menu_scene.hpp"

#include <memory>
#include <stdexcept>

#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/math/vector3.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "game/game_types.hpp"
#include "game/level_data.hpp"
#include "menu/menu_types.hpp"
#include "online/online_types.hpp"
#include "race/race_types.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/menu/run_reset.hpp"
#include "tests/support/finger_path.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/widget_types.hpp"

namespace menu_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

MenuScene::MenuScene() {
  RegisterWidgetTypes();
  RegisterGameTypes();
  RegisterOnlineTypes();
  RegisterRaceTypes();
  RegisterSceneryTypes();
  RegisterMenuTypes();
  UseGameAssets();
  ResetRun();
}

// Static game state outlives the fixture, so it is reset here as well as in the constructor.
MenuScene::~MenuScene() { ResetRun(); }

MainMenu& MenuScene::LoadMenu() {
  Load(std::string(GameState::menuScene));
  return Menu();
}

MainMenu& MenuScene::Menu() {
  const std::vector<MainMenu*> menus = engine::Object::FindObjectsOfType<MainMenu>();
  // Throws instead of taking the first, so a test never works on an arbitrary menu when there are
  // none or several.
  if (menus.size() != 1)
    throw std::runtime_error("the scene holds " + std::to_string(menus.size()) + " menus");
  return *menus.front();
}

void MenuScene::SaveName(const std::string& name) {
  engine::PlayerPrefs::SetString(std::string(GameState::playerNameKey), name);
}

// As a side effect this clears the race modes, so a test that needs a mode sets it afterwards. A
// negative bestTime saves the win without a time.
void MenuScene::SaveWin(int level, float bestTime) {
  // Saved under the keys the menu reads, which ResetModes sets.
  GameState::ResetModes();
  LevelData& record = GameState::GetLevel(level);
  GameState::SaveResult(record, 1);
  if (bestTime >= 0.0f) GameState::SaveTime(record, bestTime);
}

// Finds inactive objects too, which the visibility checks rely on, and returns the first match in
// scene order. A missing name is recorded as a failure and then thrown, because there is no object
// to return.
engine::GameObject& MenuScene::Named(const std::string& name) {
  for (engine::GameObject* object : engine::detail::Engine::Current().scene().ObjectsInOrder()) {
    if (object->name() == name) return *object;
  }
  ADD_FAILURE() << "no object named " << name;
  throw std::runtime_error("no object named " + name);
}

std::vector<std::string> MenuScene::ShownPanels() {
  std::vector<std::string> shown;
  // Only direct children of the menu count as panels, listed in their order in the scene.
  for (engine::Transform* panel : Menu().transform().children()) {
    if (panel->gameObject().active()) shown.push_back(panel->gameObject().name());
  }
  return shown;
}

void MenuScene::Click(const std::string& button) { On<VGUIButton>(button).Click(); }

void MenuScene::Tap(const std::string& object) {
  // The camera shows 15 x 10 units on the 480 x 320 screen, centred on the origin.
  const engine::Vector3 at = Named(object).transform().position();
  const double down = engine::Time::time() + kFrame;
  // 480 / 15 is 32 pixels a unit, so an object at (-3, 2) is tapped at (144, 224). The press is
  // one frame ahead, and frames run until 0.1 seconds after it.
  Play(testing_support::TapScript(down, engine::Vector2(240.0f + 32.0f * at.x, 160.0f + 32.0f * at.y)),
       down + 0.1);
}

void MenuScene::Type(const std::string& text) {
  const double at = engine::Time::time() + kFrame;
  // The return key comes one frame after the text, so the text is in the field before the entry
  // ends.
  Play(std::to_string(at) + " text " + text + "\n" + std::to_string(at + kFrame) + " key return\n", at + 0.1);
}

void MenuScene::Play(const std::string& script, double until) {
  // Replaces the feed of any earlier script; until is a time on the engine's clock, not a
  // duration.
  engine().SetInputFeed(
      std::make_unique<engine::detail::InputScript>(engine::detail::InputScript::Parse(script, "menu test")));
  while (engine::Time::time() < until) RunFrames(1, kFrame);
}

std::string MenuScene::SceneAfterFrame() {
  // A requested scene load takes effect with a frame, so the name is read after one has run.
  RunFrames(1, kFrame);
  return engine::Application::loadedLevelName();
}

std::vector<std::string> MenuScene::Complaints() const {
  std::vector<std::string> complaints;
  for (const auto& line : log().lines()) {
    if (line.level != engine::LogLevel::Info) complaints.push_back(line.message);
  }
  return complaints;
}

}  // namespace menu_test
