#pragma once
// The first level played through the way its player plays it, phase by
// phase: the demonstration's replay, a tap on go for the demonstrated race
// and its closing sequence, then the player's own stroke through the
// course's gates and the race against the built-in line, to the results.
// When a tap can come depends on when the phase before ended, so each phase
// gives the running engine its own input events as it begins; all the
// phases' events together are one input script that plays the same level in
// another run of the game.

#include <functional>
#include <string>

#include "engine/scene/engine.hpp"
#include "race/game_screen_runner.hpp"

namespace race_test {

class FirstLevelPlay {
 public:
  // Called after every frame a phase runs.
  using AfterFrame = std::function<void()>;

  // The finger's pace round the course, in pixels per second: its line
  // beats the built-in one.
  static constexpr double kFingerSpeed = 160.0;
  // The start popup and the intro popup are ready to be tapped by then.
  static constexpr double kTapDelay = 1.5;

  // Borrows the running engine, with the first level's scene just loaded,
  // and that scene's runner.
  FirstLevelPlay(engine::detail::Engine& engine, GameScreenRunner& runner);

  // From the load until the replay hands the line over to the race; false
  // when it has not within a minute.
  bool Replay(const AfterFrame& afterFrame = {});
  // Taps go once the start popup is ready, and runs until the closing
  // sequence has returned to drawing; false when it has not in time.
  bool DemonstratedRace(const AfterFrame& afterFrame = {});
  // Strokes every lap through the gates once the intro popup is ready (the
  // press dismisses it); false when the drawing has not handed the line
  // over to the race just after the release.
  bool OwnLine(const AfterFrame& afterFrame = {});
  // Taps go once the start popup is ready, and runs until the results show;
  // false when they have not in time.
  bool OwnRace(const AfterFrame& afterFrame = {});

  // Every event given so far, one a line.
  const std::string& script() const { return script_; }

 private:
  void Feed(const std::string& events);
  // Runs frames until done or until the game clock reaches limit; done's
  // answer at the end.
  bool RunUntil(const std::function<bool()>& done, double limit, const AfterFrame& afterFrame);

  engine::detail::Engine& engine_;
  GameScreenRunner& runner_;
  std::string script_;
};

}  // namespace race_test
