#pragma once
// The race scene's drawing phase: each player in turn draws a racing line
// with the finger. Once the finger has passed the first gate, every move of
// at least minMove pixels adds points to the drawing player's line (long
// moves cut into equal steps of at most maxStep pixels), the finger's speed
// becoming each point's speed. A marker follows the finger, a looping sound
// follows its speed, and the race screen's meter reads the speed value. A
// wrong gate ends the turn at the next release; after the last player the
// phase hands over to its successor, the race.
//
// Until the line has its first point each touch stands alone: a press tests
// no ground between it and the last lift, a lift undoes the first gate's
// pass, and a wrong gate ends nothing, so a tap on a panel or beside the
// course never costs the turn. A wrong gate that ends a turn before all its
// laps are drawn says so on the race screen.
//
// Pointer positions are pixels of the 480 x 320 reference screen, unscaled.
// The lap tracker's messages arrive through the runner in the middle of
// Path::AddPoint, so a subdivided move reads mayDraw before each point.

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/math/vector2.hpp"
#include "engine/scene/field_codec.hpp"
#include "engine/scene/ref.hpp"
#include "race/game_screen_state.hpp"
#include "race/ground_map.hpp"
#include "race/touch_raycaster.hpp"

class CheckPoint;
class Path;
class PlayerResources;
class VGUIPopup;

class DrawState : public GameScreenState {
 public:
  // The scene settings: the raycaster, the drawing source and five clips.
  static void Describe(engine::PlainTypeBuilder<DrawState>& type);

  static constexpr float minMove = 8.0f;
  static constexpr float maxStep = 16.0f;
  static constexpr float minDrawSpeed = 20.0f;
  static constexpr float maxDrawSpeed = 200.0f;
  static constexpr float drawSpeedRange = maxDrawSpeed - minDrawSpeed;
  static constexpr float pitchWeight = 0.6f;
  // Pixels from press to release of a stroke that is taken for an attempt to draw, not a tap.
  static constexpr float missedStartStroke = 2 * minMove;
  // The race GUI's operation that the press schedules, and its delay.
  static constexpr const char* kHideControlsCall = "HideDrawControls";
  static constexpr float hideControlsDelay = 0.5f;
  // Volume of the runner's own source while drawing.
  static constexpr float loopVolume = 1.3f;

  void Enter() override;
  void Exit() override;
  void Update() override;

  void BeginPlayer();
  void NextPlayer();
  void FinishDrawing(bool lineFull);
  void OnCheckPointPassed(CheckPoint* checkPoint);
  void OnWrongCheckPoint(CheckPoint* checkPoint, int lap);
  void ShowPlayerPanel();
  void RestartDrawing();
  void StartDrawingSound();
  void SetDrawingPitch(float value);
  void StopDrawingSound();
  void MoveMarker(engine::Vector2 normalized);
  float GetSpeedFraction() const;
  PlayerResources* GetCurrentPlayer() const { return currentPlayer; }
  float GetDrawSpeed() const { return active ? drawSpeed : 0.0f; }
  void SetDrawSpeed(float value) { drawSpeed = value; }

  // Borrowed from the runner, which owns every racer.
  PlayerResources* currentPlayer = nullptr;
  // Where the drawing marker stands; the runner's set-up hands it over.
  std::shared_ptr<GroundMap> groundMap;
  engine::Ref<TouchRaycaster> touchRaycaster;
  engine::Ref<engine::AudioSource> drawingSource;
  engine::Ref<engine::AudioClip> drawingLoopClip;
  engine::Ref<engine::AudioClip> drawStartClip;
  engine::Ref<engine::AudioClip> lapClip;
  engine::Ref<engine::AudioClip> allLapsClip;
  engine::Ref<engine::AudioClip> wrongCheckPointClip;
  int playerIndex = 0;
  bool firstPointPending = true;
  bool waitingForCheckPoint = true;
  engine::Vector2 lastPoint;
  float lastPointTime = 0.0f;
  bool touching = false;
  bool mayDraw = true;
  float drawSpeed = 0.0f;

 private:
  // Adds the points of the finger's position in this frame, once drawing is open.
  void DrawStep();
  // The points of a move from lastPoint to p after the turn's first point.
  void AddMovePoints(Path& line, engine::Vector2 p, float now, int lap);
  // A lift before the line's first point: the next press is a new touch, which must pass the first gate
  // itself, whatever this one passed.
  void ForgetTouch();
  // The intro popup of the drawing player (IndexError when the race GUI has none).
  VGUIPopup& PlayerPopup() const;
};
