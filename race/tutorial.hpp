#pragma once
// The first level's demonstration. After an intro, a finger traces the demo
// line over the course while the drawing player's line grows behind it
// point by point, as if the player drew it (drawing sound, pitch, speed
// meter); then the cars race that line. After the demonstrated race its
// closing sequence returns the scene to drawing, and the player's first own
// race shows three race hints. While it plays, the drawing phase reads no
// touch. A hidden tutorial does nothing; nothing resets it but a new load of
// the scene.
//
// The lap counter moves on as the finger passes into the next lap.
//
// The finger moves at pointsPerSecond demo points a second at full speed
// and at 0.3 of that at speed 0; every point it passes in one frame goes
// out with the speed of the point the frame started at. The first and the
// last demo point are never appended.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/coroutine.hpp"
#include "engine/scene/ref.hpp"
#include "game/path_point.hpp"
#include "race/game_screen_runner.hpp"
#include "race/ground_map.hpp"
#include "widgets/vgui_element.hpp"

class VGUITextNotify;

class Tutorial : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<Tutorial, VGUIElement>& type);

  static constexpr int kHintCount = 13;
  static constexpr float pointsPerSecond = 22.0f;
  // The delayed call that begins the replay: the name of StartDemo.
  static constexpr const char* kStartDemoCall = "StartDemo";
  static constexpr float demoStartDelay = 6.0f;
  // Hint 0 after the intro text; hints 2 and 3 after the replay begins;
  // hints 4 to 8 after it ends.
  static constexpr float introHintDelay = 3.0f;
  static constexpr std::array<float, 2> demoHintDelays{3.0f, 6.0f};
  static constexpr std::array<float, 5> closingHintDelays{2.0f, 5.0f, 7.0f, 9.0f, 11.0f};
  static constexpr float secondRaceHintDelay = 5.0f;
  static constexpr float thirdRaceHintDelay = 10.0f;
  static constexpr float closingWait = 3.0f;

  // Gives the component its texts: the intro and the thirteen hints.
  Tutorial();

  // Takes a new copy of the demo line, begins the intro and hides the finger.
  void Start() override;
  // The replay, while the runner is drawing and the demonstration is on.
  void Update() override;

  // The intro texts, the gates switched off, and the replay scheduled.
  void StartIntroHints();
  // Begins the replay: its hints, the drawing sound, the finger instead of
  // the start markers.
  void StartDemo();
  // The demo line's data carries no laps: each point gets the laps the line has completed by then, a lap
  // counting where the line crosses the finish (the lap tracker's last gate) after the start gate, as the
  // lap tracker counts a drawn line's. So the race screen's lap counter follows the demonstration, while
  // it is drawn and while it is raced. Without gates every point stays in the first lap.
  void NumberDemoLaps();
  // The hints of the demonstrated race, which run on whatever the race does.
  void ShowClosingHints();
  // Puts the finger over the reference-screen point p (not clamped).
  void MoveFinger(engine::Vector2 p);
  // Puts the finger at w, turned about the vertical by 3 degrees per unit of
  // world x.
  void PlaceFinger(engine::Vector3 w);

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
  // Where the finger moves; the runner's set-up hands it over.
  std::shared_ptr<GroundMap> groundMap;
  engine::Ref<VGUIElement> finger;
  int pointIndex = 0;
  float pointFraction = 0.0f;
  bool replaying = false;
  bool demoFinished = false;
  bool raceHintsShown = false;

 private:
  // The second-to-last demo point, where the replay ends.
  int LastStartIndex() const { return static_cast<int>(demoLine.size()) - 2; }
  // Moves the finger on from f by this frame's share of the line at speed s
  // (0 to 1), appending every point it passes.
  void AdvanceFinger(float f, float s);
  // The race screen's hint notice, reached through the runner.
  VGUITextNotify& HintNotice() const;
};
