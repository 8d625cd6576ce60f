#pragma once
// The game's own menu scene, loaded headless with every component class the
// menu and the level scenes name. Each test starts from a fresh store, a
// single player with no race mode, the first level current, no race started
// and the input lock clear, and leaves the run's settings so. Buttons are
// reached either by their click (the scene's wiring) or by taps through the
// touch raycaster at the object's place on the screen.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "menu/main_menu.hpp"
#include "tests/support/engine_fixture.hpp"

namespace menu_test {

class MenuScene : public testing_support::EngineTest {
 protected:
  MenuScene();
  ~MenuScene() override;

  // Loads the menu scene (again, when one is loaded) and returns its menu.
  MainMenu& LoadMenu();
  MainMenu& Menu();

  // The store as earlier runs left it.
  static void SaveName(const std::string& name);
  // A won level; a best time of 0 or more is stored with it.
  static void SaveWin(int level, float bestTime = -1.0f);

  // Any object of the running scene by name, active or not (a failure and
  // an exception when there is none).
  static engine::GameObject& Named(const std::string& name);
  template <class T>
  static T& On(const std::string& name) {
    T* component = Named(name).GetComponent<T>();
    if (component == nullptr) throw std::runtime_error(name + " has no such component");
    return *component;
  }
  // The names of the menu's panels that are active now.
  std::vector<std::string> ShownPanels();

  // The button's click, as the touch raycaster's press delivers it.
  static void Click(const std::string& button);
  // A tap at the object's place on the screen, played through the input
  // script and the touch raycaster; the frames run until it is over.
  void Tap(const std::string& object);
  // Text typed on the system keyboard, then Return; the frames run until the
  // input is taken.
  void Type(const std::string& text);

  // Runs one frame, which carries out a requested scene load.
  std::string SceneAfterFrame();
  // The lines the engine logged at warning or error level.
  std::vector<std::string> Complaints() const;

 private:
  void Play(const std::string& script, double until);
};

}  // namespace menu_test
