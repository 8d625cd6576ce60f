#pragma once
// The race scene's runner: the state machine whose phases are drawing, the
// race and the results. At wake-up it selects the level named like the scene
// and shows the tutorial only on the first level outside the best-line
// modes; at start it sets the race up (at once, or in the online-best mode
// once the score service has answered): the opponent line of a single
// player, the ground map between its corners (shared with the racers, the
// drawing and the tutorial), one racer per player plus the opponent's, the
// three phases linked Draw, Race, Finish, Draw. It forwards the engine's
// frame and fixed-step hooks to the current phase, receives the lap
// tracker's messages and the race screen's actions, keeps the lap text,
// ranks the racers by time and loads the menu or the level.
//
// The runner owns its three phases (configured by the scene under their
// field names) and its racers, for the life of the scene.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/math/color.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/transform.hpp"
#include "game/path_point.hpp"
#include "game/state_machine.hpp"
#include "race/lap_tracker.hpp"

class Car;
class CheckPoint;
class DrawState;
class FinishState;
class GameScreenGui;
class GroundMap;
class ObjectQueue;
class PlayerResources;
class RaceState;
class Tutorial;
class VGUIElement;

class GameScreenRunner : public StateMachine {
 public:
  static void Describe(engine::TypeBuilder<GameScreenRunner, StateMachine>& type);

  // The lap text before the first lap is set, and between lap and count.
  static constexpr const char* kInitialLapText = "-/-";
  static constexpr const char* kLapSeparator = "/";
  // The opponent captions.
  static constexpr const char* kBuiltinLineCaption = "Beat the course's own line!";
  static constexpr const char* kLocalBestCaption = "Beat your own best line!";
  static constexpr const char* kOnlineCaptionStart = "Racing ";
  static constexpr const char* kOnlineCaptionMiddle = ": \"";
  static constexpr const char* kOnlineCaptionEnd = "\"";
  static constexpr const char* kFallbackCaption = "No online line today: beat your own best line!";
  static constexpr const char* kNoLocalBestLog = "No best line is stored for this level; racing alone";
  static constexpr const char* kNoEntryForOnlineError =
      "No best time is stored for this level to ask the score service with; the race is not set up";

  GameScreenRunner();
  ~GameScreenRunner() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Once per scene, from Start or from the frame the online answer came in;
  // not reachable by name.
  void SetUpRace();
  std::string FallBackToLocalBest();

  void LoadMenu();
  void RestartLevel();

  void GoToRace();
  void GoToDraw();
  bool IsInRaceState() const;
  bool IsInDrawState() const;
  bool IsInFinishState() const;

  PlayerResources& GetPlayer(int i);
  const std::vector<std::unique_ptr<PlayerResources>>& GetPlayers() const { return players; }
  // Fastest first among the racers whose lines went round every lap; after them the racers whose lines
  // ended early, who did not finish: more laps first, then the faster. Equal places keep racer order.
  // Borrowed pointers.
  std::vector<PlayerResources*> PlayersByTime() const;

  int GetLap() const { return lap; }
  const std::string& GetLapText() const { return lapText; }
  void SetLap(int n);

  // The lap tracker's messages, under these operation names.
  void OnCheckPointPassed(CheckPoint* checkPoint);
  void OnLapCompleted(int n);
  virtual void OnAllLapsCompleted(CheckPoint* checkPoint);
  void OnWrongCheckPoint(CheckPoint* checkPoint);
  void OnCrossedBackwards(int n);

  // The race screen's actions.
  // In the drawing phase the drawing player starts the line again; during the tutorial's demonstration,
  // and in every other phase, the level starts again.
  void OnRestartPressed();
  void OnGoPressed();
  void ShowRaceStartPanel();
  void ShowPlayerPanel();
  void StartTutorialFinish();

  // The runner object's own source: the drawing loop and the music.
  engine::AudioSource* Audio() const;
  // The same for the phases that play music on it: a scene without it is a
  // NullReferenceError.
  engine::AudioSource& MusicSource() const;

  engine::Ref<Car> carPrefab;
  engine::Ref<ObjectQueue> markerPrefab;
  engine::Ref<engine::Transform> carParent;
  // Racer i starts at entry i with separate starts, else every racer at
  // entry 1.
  std::vector<engine::Ref<engine::Transform>> startPoints;
  std::vector<engine::Color> playerColours;
  // The line markers' materials: entry 0 while a line is drawn, entry 1 while it is replayed in the race.
  std::vector<engine::Ref<engine::Material>> lineMaterials;
  engine::Ref<VGUIElement> drawingMarker;
  engine::Ref<engine::Renderer> colourRenderer;
  engine::Ref<VGUIElement> startMarkerA;
  engine::Ref<VGUIElement> startMarkerB;
  std::unique_ptr<DrawState> drawState;
  std::unique_ptr<RaceState> raceState;
  std::unique_ptr<FinishState> finishState;
  std::vector<std::unique_ptr<PlayerResources>> players;
  std::string lapText = kInitialLapText;
  // The ground map's corners and its optional surface map (GroundMap).
  engine::Ref<engine::Transform> cornerA;
  engine::Ref<engine::Transform> cornerB;
  engine::Ref<engine::Texture2D> surfaceMap;
  // Made by the set-up; none before it.
  std::shared_ptr<GroundMap> groundMap;
  engine::Ref<Tutorial> tutorial;
  // The checkpoint and lap tracker that the drawn line's segments are tested against.
  engine::Ref<LapTracker> lapTracker;
  engine::Ref<GameScreenGui> gui;
  int lap = 0;
  bool waitingForOnline = false;

 private:
  struct Opponent;

  // The steps of SetUpRace, in its order.
  Opponent ChooseOpponent();
  void ShareGroundMap();
  void AddRacers(int playerCount, std::optional<std::vector<PathPoint>> opponentLine, float opponentTime);
  void LinkPhases();
  void ShowOpponentCaption(const std::optional<std::string>& caption,
                           const std::optional<std::string>& materialKey);
};
