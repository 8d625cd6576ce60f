#pragma once
// The first level's demonstration, as far as the race relies on it: while
// it plays, the drawing phase reads no touch; the player's first own race
// shows three race hints; after the demonstrated race its closing sequence
// returns the scene to drawing. A hidden tutorial does nothing.

#include <array>
#include <string>
#include <vector>

#include "engine/scene/coroutine.hpp"
#include "engine/scene/ref.hpp"
#include "game/path_point.hpp"
#include "race/game_screen_runner.hpp"
#include "widgets/vgui_element.hpp"

class VGUITextNotify;

class Tutorial : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<Tutorial, VGUIElement>& type);

  static constexpr int kHintCount = 13;
  static constexpr float pointsPerSecond = 22.0f;
  static constexpr float secondRaceHintDelay = 5.0f;
  static constexpr float thirdRaceHintDelay = 10.0f;
  static constexpr float closingWait = 3.0f;

  // Gives the component its texts: the intro and the thirteen hints.
  Tutorial();

  // Active and the demonstrated race not yet over.
  bool IsPlaying() const;
  // Shows the three race hints once, at the first race after the
  // demonstration; true unless the tutorial is hidden.
  bool ShowRaceHintsOnce();
  // The closing hint at once, then after closingWait the gates are switched
  // on and the scene returns to drawing with the player's intro popup.
  engine::Coroutine FinishRoutine();

  std::string introText;
  std::array<std::string, kHintCount> hints;
  std::vector<PathPoint> demoLine;
  engine::Ref<GameScreenRunner> runner;
  engine::Ref<VGUIElement> finger;
  int pointIndex = 0;
  float pointFraction = 0.0f;
  bool replaying = false;
  bool demoFinished = false;
  bool raceHintsShown = false;

 private:
  // The race screen's hint notice, reached through the runner.
  VGUITextNotify& HintNotice() const;
};
