#include "race/draw_state.hpp"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/mathf.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/scene/transform.hpp"
#include "game/game_state.hpp"
#include "game/screen_coords.hpp"
#include "race/car.hpp"
#include "race/game_screen_gui.hpp"
#include "race/game_screen_runner.hpp"
#include "race/lap_tracker.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/tutorial.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_popup.hpp"

using engine::Input;
using engine::Mathf;
using engine::RoundToFloat;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector2 PointerPosition() { return static_cast<Vector2>(Input::mousePosition()); }

// Raised by these heights above the start, the markers stay visible over the ground and over each other.
constexpr double kStartMarkerALift = 0.1;
constexpr double kStartMarkerBLift = 0.2;

// Adds to the present height, so it has to follow set_position; called before it, the lift would
// be lost.
void RaiseBy(engine::Transform& transform, double height) {
  Vector3 p = transform.position();
  p.y = RoundToFloat(p.y + height);
  transform.set_position(p);
}

}  // namespace

void DrawState::Describe(engine::PlainTypeBuilder<DrawState>& type) {
  type.Field("touchRaycaster", &DrawState::touchRaycaster)
      .Field("drawingSource", &DrawState::drawingSource)
      .Field("drawingLoopClip", &DrawState::drawingLoopClip)
      .Field("drawStartClip", &DrawState::drawStartClip)
      .Field("lapClip", &DrawState::lapClip)
      .Field("allLapsClip", &DrawState::allLapsClip)
      .Field("wrongCheckPointClip", &DrawState::wrongCheckPointClip);
}

void DrawState::Enter() {
  active = true;
  runner->gui->ShowDrawPanel();
  for (const auto& racer : runner->GetPlayers()) racer->HideCar();
  playerIndex = 0;
  BeginPlayer();
  runner->drawingMarker->Hide();
  if (engine::AudioSource* audio = runner->Audio()) {
    audio->set_clip(drawingLoopClip.get());
    audio->set_volume(loopVolume);
  }
}

void DrawState::Exit() {
  active = false;
  runner->drawingMarker->Hide();
}

void DrawState::Update() {
  if (runner->tutorial->IsPlaying()) return;
  GameScreenGui& gui = *runner->gui;
  if (Input::GetMouseButtonDown(0)) {
    touching = true;
    gui.Invoke(kHideControlsCall, hideControlsDelay);
    if (mayDraw) {
      TouchRaycaster& rays = *touchRaycaster;
      if (firstPointPending) {
        // Until the line has its first point every press is a touch of its own (a tap on a panel, a
        // finger put down again on the start): nothing between the last lift and this press is passed over.
        rays.StartSegmentsAt(PointerPosition());
      } else {
        // The gates between the place where the finger was lifted and where it comes down count as passed
        // over; their messages arrive before this frame's drawing step.
        rays.SendGroundSegment(rays.GetUpPosition(), PointerPosition());
      }
      StartDrawingSound();
    }
  } else if (Input::GetMouseButtonUp(0)) {
    touching = false;
    runner->drawingMarker->Hide();
    StopDrawingSound();
    gui.CancelInvoke(kHideControlsCall);
    gui.SetDrawControlsVisible(true);
    if (!mayDraw) {
      NextPlayer();
    } else if (firstPointPending) {
      // A stroke that drew nothing missed the start gate; a tap (on a notice, say) is no attempt.
      if ((PointerPosition() - touchRaycaster->GetDownPosition()).magnitude() >= missedStartStroke) {
        GameScreenGui& notices = *runner->gui;
        notices.ShowLineNotice(*notices.missedStartPopup);
      }
      ForgetTouch();
    }
  }
  if (touching && mayDraw && !waitingForCheckPoint && Input::GetMouseButton(0) &&
      !VGUIElement::IsInputLocked()) {
    DrawStep();
  }
}

void DrawState::DrawStep() {
  const Vector2 p = PointerPosition();
  MoveMarker(ScreenCoords::PixelsToNormalized(p, GameState::referenceScreen, true));
  const int lap = runner->GetLap();
  Path& line = currentPlayer->GetPath();
  const float now = engine::Time::time();
  if (firstPointPending) {
    // The first point has no predecessor to measure a speed from, so it enters at full speed 1 and
    // sets the time and place that AddMovePoints needs.
    drawSpeed = line.AddPoint(p, 1.0f, lap);
    firstPointPending = false;
    StartDrawingSound();
    lastPointTime = now;
    lastPoint = p;
    touchRaycaster->sendSegmentRays = false;
    runner->startMarkerA->Hide();
    runner->startMarkerB->Hide();
  } else {
    AddMovePoints(line, p, now, lap);
  }
  if (line.IsFull()) FinishDrawing(true);
}

void DrawState::AddMovePoints(Path& line, Vector2 p, float now, int lap) {
  const double dx = double{p.x} - lastPoint.x;
  const double dy = double{p.y} - lastPoint.y;
  const float dist = RoundToFloat(std::sqrt(dx * dx + dy * dy));
  // Pixels per second, mapped to 0..1: if minDrawSpeed were 100 and drawSpeedRange 400, a finger
  // at 300 would give 0.5.
  double fingerSpeed = (dist / (double{now} - lastPointTime) - minDrawSpeed) / drawSpeedRange;
  if (fingerSpeed > 1.0) fingerSpeed = 1.0;
  if (fingerSpeed < 0.0) fingerSpeed = 0.0;
  const float speed = RoundToFloat(fingerSpeed);
  SetDrawingPitch(speed);
  if (dist < minMove) {
    // Short moves add up: the next one is measured from the same accepted position and time.
    if (dist > 0.0f) drawSpeed = speed;
    return;
  }
  const Vector2 previous = lastPoint;
  lastPointTime = now;
  lastPoint = p;
  // A dist of 2.5 x maxStep makes 3 steps. From x = 100 to 130 the loop then adds 100, 110, 120
  // and 130, one point more than steps, the first repeating the previous position.
  const int steps = Mathf::CeilToInt(dist / maxStep);
  if (steps == 1) {
    drawSpeed = line.AddPoint(p, speed, lap);
  } else {
    // From the previous position (j = steps) to the new one (j = 0), each step's speed limited against the
    // point before it. The offset is scaled before it is divided, so that j = steps gives the previous
    // position exactly. A wrong gate met by one of these points ends the run at once.
    const double offsetX = double{previous.x} - p.x;
    const double offsetY = double{previous.y} - p.y;
    float s = speed;
    for (int j = steps; j >= 0 && mayDraw; --j) {
      const Vector2 q(RoundToFloat(std::floor(p.x + offsetX * j / steps)),
                      RoundToFloat(std::floor(p.y + offsetY * j / steps)));
      s = line.AddPoint(q, s, lap);
    }
    drawSpeed = s;
  }
  if (drawSpeed < 0.5f) {
    if (Car* car = currentPlayer->GetCar()) car->SetBrakeVolume(1.0f);
  }
}

void DrawState::BeginPlayer() {
  runner->gui->HideLineNotice(*runner->gui->lapsDonePopup);
  currentPlayer = &runner->GetPlayer(playerIndex);
  Path& line = currentPlayer->GetPath();
  line.Reset();
  line.ClearMarkers();
  firstPointPending = true;
  waitingForCheckPoint = true;
  touching = false;
  runner->lapTracker->Reset();
  runner->SetLap(0);
  drawSpeed = 1.0f;
  // Until the first point exists only the finger itself can pass the first gate, and its segments begin
  // where it first comes down in this turn.
  touchRaycaster->sendSegmentRays = true;
  touchRaycaster->StartSegmentsAtNextPress();
  runner->colourRenderer->material()->set_color(
      runner->playerColours.at(static_cast<std::size_t>(playerIndex)));

  const engine::Transform& start = *currentPlayer->GetStart();
  engine::Transform& markerA = runner->startMarkerA->transform();
  runner->startMarkerA->Show();
  markerA.set_position(start.position());
  markerA.set_rotation(start.rotation());
  RaiseBy(markerA, kStartMarkerALift);
  engine::Transform& markerB = runner->startMarkerB->transform();
  runner->startMarkerB->Show();
  markerB.set_position(start.position());
  RaiseBy(markerB, kStartMarkerBLift);

  if (playerIndex > 0) ShowPlayerPanel();
  mayDraw = true;
}

void DrawState::ForgetTouch() {
  touchRaycaster->StartSegmentsAtNextPress();
  waitingForCheckPoint = true;
  runner->lapTracker->Reset();
}

void DrawState::NextPlayer() {
  Path& line = currentPlayer->GetPath();
  // A line the car could not follow is drawn again by the same player.
  if (line.GetCount() < 2) {
    BeginPlayer();
    return;
  }
  // A complete line ends at the finish: what was drawn after it, on and back over it to end the turn,
  // would only take the car past the finish and round again.
  const LapTracker& tracker = *runner->lapTracker;
  if (tracker.AllLapsDone()) line.CutAtLap(runner->GetLap());
  line.Trim();
  line.ClearMarkers();
  currentPlayer->SetLapsDrawn(tracker.lapsDone);
  ++playerIndex;
  if (playerIndex < GameState::GetPlayerCount()) {
    BeginPlayer();
  } else {
    runner->gui->HideLineNotice(*runner->gui->lapsDonePopup);
    CheckTransition();
  }
}

void DrawState::FinishDrawing(bool lineFull) {
  if (!active || waitingForCheckPoint) return;
  currentPlayer->GetPath().CutAtLap(runner->GetLap());
  GameScreenGui& gui = *runner->gui;
  if (lineFull) {
    gui.ShowLineNotice(*gui.lineFullPopup);
  } else {
    // The way to end the turn stays on screen until the turn ends.
    gui.ShowLineNotice(*gui.lapsDonePopup);
    gui.lapsDonePopup->CancelScheduled();
  }
  runner->lapTracker->RearmCheckPoints();
}

void DrawState::OnCheckPointPassed(CheckPoint*) {
  if (active && mayDraw) waitingForCheckPoint = false;
}

void DrawState::OnWrongCheckPoint(CheckPoint*, int) {
  // Before the first point there is no line to end: the finger has only not found the start yet.
  if (!active || firstPointPending) return;
  mayDraw = false;
  runner->drawingMarker->Hide();
  GeneralSoundEffects::Play(wrongCheckPointClip.get());
  // Drawing back over the finish is how a complete turn ends; before the last lap is done the same gate
  // cuts the line short, and the player should know at once.
  if (!runner->lapTracker->AllLapsDone()) {
    GameScreenGui& gui = *runner->gui;
    gui.ShowLineNotice(*gui.lineEndedPopup);
  }
}

void DrawState::ShowPlayerPanel() { PlayerPopup().PlayShow(); }

VGUIPopup& DrawState::PlayerPopup() const {
  // Popup 0 is for a single player. With several, player 0 has popup 1 and player 1 has popup 2,
  // so the list needs one entry more than there are players.
  const int index = GameState::GetPlayerCount() == 1 ? 0 : playerIndex + 1;
  const std::vector<engine::Ref<VGUIPopup>>& popups = runner->gui->playerPopups;
  if (index < 0 || index >= static_cast<int>(popups.size())) {
    throw engine::IndexError("the race screen has no intro popup " + std::to_string(index) + " of " +
                             std::to_string(popups.size()));
  }
  return *popups[static_cast<std::size_t>(index)];
}

void DrawState::RestartDrawing() {
  if (!active) return;
  BeginPlayer();
  // BeginPlayer shows the popup by itself only for a playerIndex above 0, so the single player's
  // has to be shown here.
  if (GameState::GetPlayerCount() == 1) PlayerPopup().PlayShow();
}

void DrawState::StartDrawingSound() {
  if (engine::AudioSource* source = drawingSource.get()) {
    source->set_loop(true);
    source->Play();
  }
  GeneralSoundEffects::Play(drawStartClip.get());
}

void DrawState::SetDrawingPitch(float value) {
  engine::AudioSource* source = drawingSource.get();
  if (source == nullptr) return;
  const double weight = pitchWeight;
  // Blends value with the present pitch, then scales: value 1 at pitch 1 gives 0.3 + 1.5 = 1.8
  // whatever the weight. Each call multiplies the old pitch by 1.5 x (1 - weight), so under a
  // steady value it settles only for weights above 1/3.
  source->set_pitch(RoundToFloat(0.3 + 1.5 * (weight * value + (1.0 - weight) * source->pitch())));
}

void DrawState::StopDrawingSound() {
  if (engine::AudioSource* source = drawingSource.get()) source->Stop();
}

void DrawState::MoveMarker(Vector2 normalized) {
  Path& line = currentPlayer->GetPath();
  const int count = line.GetCount();
  if (count < 2) return;
  VGUIElement& marker = *runner->drawingMarker;
  if (!marker.IsVisible()) marker.Show();
  engine::Transform& transform = marker.transform();
  transform.set_position(groundMap->ScreenToWorld(normalized));
  transform.LookAt(line.GetPoint(count - 2).worldPosition);
}

// Rescales minSpeedFactor..1 to 0..1: with a factor of 0.25, a drawSpeed of 0.625 gives 0.5, and
// one below 0.25 gives 0. The factor must not be 1, which would divide by 0.
float DrawState::GetSpeedFraction() const {
  const double m = PlayerResources::minSpeedFactor;
  const double fraction = (drawSpeed - m) / (1.0 - m);
  return fraction > 0.0 ? RoundToFloat(fraction) : 0.0f;
}
