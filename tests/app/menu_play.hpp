#pragma once
// The game played from its menu as its player plays it, in this process and
// on the program's data: taps on the menu's objects at their places on the
// screen, typed names, whole races (a stroke through the gates, then the race
// to the results) and taps on the race screen's buttons. Every event given
// is kept, in order, as one input script: the program, started from the same
// store, plays the same run from it. Each play starts the run's settings as
// the program starts them and leaves them so.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/engine.hpp"
#include "menu/main_menu.hpp"
#include "race/game_screen_runner.hpp"

namespace app_test {

// The program's data archive in the build folder.
std::string Data();

class MenuPlay {
 public:
  // A fresh engine, as the program starts it, with the menu scene loaded.
  MenuPlay();
  ~MenuPlay();
  MenuPlay(const MenuPlay&) = delete;
  MenuPlay& operator=(const MenuPlay&) = delete;

  engine::detail::Engine& engine() { return *engine_; }
  const std::string& scene() const;
  MainMenu& Menu();
  GameScreenRunner& Runner();

  // A tap at the menu object's place on the screen (the menu's camera: 32
  // pixels a unit from the screen's centre); the frames run until it is over.
  void Tap(const std::string& object);
  // Text typed on the system keyboard, then Return.
  void Type(const std::string& text);
  // A tap on the race screen's button, over the ground point below it, once
  // the panel it is on has had time to come in; the frames run until it is
  // over, which carries out a scene load it asks for.
  void TapRaceButton(const std::string& button);

  // The level just loaded raced to the results: the first level's
  // demonstration first, then each player's stroke through the gates in
  // turn at the finger's pace (pixels per second), then the race. False,
  // with the phase that failed in reason(), when a phase did not end in time.
  bool Race(double fingerSpeed);

  // Called after every frame that a play runs from now on.
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  const std::string& reason() const { return reason_; }

  const std::string& script() const { return script_; }
  double now() const;

 private:
  void Play(const std::string& events, double until);

  std::unique_ptr<engine::detail::Engine> engine_;
  std::string script_;
  std::string reason_;
  std::function<void()> afterFrame_;
};

}  // namespace app_test
