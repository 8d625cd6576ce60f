/*
 * Replays a stored line as if a finger drew it, then hands over to the race. Start copies the line
 * and schedules StartDemo by name; StartDemo writes lap numbers into the copy and sets replaying,
 * which lets Update move the finger and append points through AdvanceFinger. At the second-to-last
 * point Update sends the runner to the race, and FinishRoutine later sets demoFinished and returns
 * to drawing. pointIndex and pointFraction hold the finger's place on the line between frames.
 */
#include "race/tutorial.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/round_to_float.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/game_state.hpp"
#include "game/screen_coords.hpp"
#include "lines/level_paths.hpp"
#include "race/check_point.hpp"
#include "race/draw_state.hpp"
#include "race/game_screen_gui.hpp"
#include "race/lap_tracker.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "widgets/general_sound_effects.hpp"
#include "widgets/vgui_text_notify.hpp"

using engine::RoundToFloat;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kIntroText = "Welcome! Let's see how a race is won.";

// Hints 0-3 go with the demonstration's drawing, 4-8 with its race, 9 closes
// it and 10-12 go with the player's own first race.
constexpr std::array<const char*, Tutorial::kHintCount> kHints = {
    "Your finger draws the line your car will follow.",
    "Watch the finger trace a line around the track.",
    "Move fast on the straights: the car goes fast there.",
    "Draw smoothly: the car cuts a little inside each bend.",
    "Now the car drives the line that was drawn.",
    "Its speed at every point is the finger's speed there.",
    "The line must pass every gate, lap after lap.",
    "A slow stroke makes a slow car: draw fast where you can.",
    "The clock stops when the last lap is done.",
    "That's how it's done. Now it's your turn!",
    "Nice line! Tap the screen when you're ready to race it.",
    "Your car follows your line at your speed.",
    "Beat the course's time to win the level!",
};

// The finger's pace at speed 0, as a share of its full pace.
constexpr double kSlowestPace = 0.3;
// The finger turns about the vertical by this many degrees per world unit of x.
constexpr double kTurnPerUnit = 3.0;

// Whether the ground segment from a to b passes through the gate's box, seen from above.
bool Crosses(const CheckPoint& gate, Vector3 a, Vector3 b) {
  const auto* box = gate.GetComponent<engine::BoxCollider>();
  if (box == nullptr) return false;
  // In the gate's local space the box is axis-aligned however the gate is turned. enter and leave
  // are shares of the segment: along x from -3 to 1 with a half extent of 1, first is 0.5 and
  // second is 1, so the second half lies inside.
  const Vector3 from = gate.transform().InverseTransformPoint(a) - box->center;
  const Vector3 to = gate.transform().InverseTransformPoint(b) - box->center;
  double enter = 0.0;
  double leave = 1.0;
  // Narrows [enter, leave] to the share of the segment within the box's extent on one axis.
  const auto within = [&](double start, double end, double half) {
    const double run = end - start;
    // Without extent on this axis the division below would be by zero; such a segment is within
    // for its whole length or not at all.
    if (run == 0.0) return std::abs(start) <= half;
    const double first = (-half - start) / run;
    const double second = (half - start) / run;
    enter = std::max(enter, std::min(first, second));
    leave = std::min(leave, std::max(first, second));
    return enter <= leave;
  };
  // Both calls narrow the same interval, so the x and z shares must overlap for a hit.
  return within(from.x, to.x, box->size.x / 2.0) && within(from.z, to.z, box->size.z / 2.0);
}

}  // namespace

void Tutorial::Describe(engine::TypeBuilder<Tutorial, VGUIElement>& type) {
  // StartDemo is registered under the same constant that Invoke uses, so the delayed call can find
  // it by name.
  type.Name("Tutorial")
      .Field("runner", &Tutorial::runner)
      .Field("finger", &Tutorial::finger)
      .Operation(kStartDemoCall, &Tutorial::StartDemo);
}

Tutorial::Tutorial() : introText(kIntroText) { std::copy(kHints.begin(), kHints.end(), hints.begin()); }

void Tutorial::Start() {
  demoLine = LevelPaths::GetDemoPath();
  pointIndex = 0;
  StartIntroHints();
  finger->Hide();
}

void Tutorial::StartIntroHints() {
  VGUITextNotify& notice = HintNotice();
  notice.ShowText(introText);
  notice.ShowTextAfter(introHintDelay, hints[0]);
  runner->lapTracker->DeactivateCheckPoints();
  Invoke(kStartDemoCall, demoStartDelay);
}

void Tutorial::StartDemo() {
  // Laps are numbered before replaying is set, because AdvanceFinger appends each point together
  // with its lap.
  NumberDemoLaps();
  VGUITextNotify& notice = HintNotice();
  notice.ShowText(hints[1]);
  notice.ShowTextAfter(demoHintDelays[0], hints[2]);
  notice.ShowTextAfter(demoHintDelays[1], hints[3]);
  runner->drawState->StartDrawingSound();
  runner->startMarkerA->Hide();
  runner->startMarkerB->Hide();
  replaying = true;
  finger->Show();
}

void Tutorial::Update() {
  if (demoFinished) return;
  if (!runner->IsInDrawState()) return;
  // The points are read only once the replay is on: the reads do nothing by themselves, and so the
  // intro never depends on the demo line.
  if (!replaying) return;
  const auto index = static_cast<std::size_t>(pointIndex);
  const PathPoint& a = demoLine.at(index);
  const PathPoint& b = demoLine.at(index + 1);
  const float f = pointFraction;
  MoveFinger(
      Vector2(RoundToFloat(a.x + (double{b.x} - a.x) * f), RoundToFloat(a.y + (double{b.y} - a.y) * f)));
  // The last point serves only as b: with 100 points the replay ends at index 98.
  if (pointIndex < LastStartIndex()) {
    // Point speeds are percentages here, so 50 becomes 0.5.
    AdvanceFinger(f, RoundToFloat(a.speed * 0.01));
    return;
  }
  ShowClosingHints();
  runner->GoToRace();
  runner->drawState->StopDrawingSound();
}

void Tutorial::AdvanceFinger(float f, float s) {
  // At s = 0.5 the pace is 0.3 + 0.7 * 0.5 = 0.65, or 14.3 points a second; a frame of 0.1 seconds
  // adds 1.43 to f.
  const double pace = kSlowestPace + (1.0 - kSlowestPace) * s;
  pointFraction = RoundToFloat(f + double{pointsPerSecond} * engine::Time::deltaTime() * pace);
  DrawState& drawing = *runner->drawState;
  const int middle = static_cast<int>(demoLine.size()) / 2;
  // A long frame can pass several points, and each one is appended so that the line skips none.
  // The remainder carries over: 1.43 gives one point and leaves 0.43.
  while (pointFraction > 1.0f && pointIndex < LastStartIndex()) {
    pointFraction -= 1.0f;
    ++pointIndex;
    PathPoint& point = demoLine.at(static_cast<std::size_t>(pointIndex));
    drawing.GetCurrentPlayer()->GetPath().AppendPoint(point, true);
    if (point.lap > runner->GetLap()) runner->SetLap(point.lap);
    drawing.SetDrawingPitch(s);
    drawing.SetDrawSpeed(s);
    if (pointIndex == middle) GeneralSoundEffects::Play(drawing.lapClip.get());
  }
}

void Tutorial::NumberDemoLaps() {
  const std::vector<engine::Ref<CheckPoint>>& gates = runner->lapTracker->checkPoints;
  if (gates.empty() || !gates.front() || !gates.back()) return;
  const CheckPoint& start = *gates.front();
  const CheckPoint& finish = *gates.back();
  const auto world = [this](const PathPoint& p) {
    return groundMap->ScreenToWorld(
        ScreenCoords::PixelsToNormalized(Vector2(p.x, p.y), GameState::referenceScreen, false));
  };
  // A finish crossing counts only after a start crossing, and the next lap needs a new one. With
  // the start on segment 3 and the finish on segment 9, points 1 to 8 get lap 0 and point 9 gets
  // lap 1.
  int lap = 0;
  bool started = false;
  bool onFinish = false;
  Vector3 previous = world(demoLine.front());
  for (std::size_t i = 1; i < demoLine.size(); ++i) {
    const Vector3 here = world(demoLine[i]);
    // Tested before the finish, so a single segment through both gates completes a lap, and so
    // does a lone gate that is both front and back.
    if (Crosses(start, previous, here)) started = true;
    // A segment that ends in the finish's box and the next that leaves it are one crossing.
    const bool crossing = Crosses(finish, previous, here);
    if (crossing && !onFinish && started) {
      ++lap;
      started = false;
    }
    onFinish = crossing;
    demoLine[i].lap = lap;
    previous = here;
  }
}

void Tutorial::ShowClosingHints() {
  VGUITextNotify& notice = HintNotice();
  // Five delays pair with hints 4 to 8; a sixth would reach hint 9, which FinishRoutine shows.
  for (std::size_t k = 0; k < closingHintDelays.size(); ++k)
    notice.ShowTextAfter(closingHintDelays[k], hints[4 + k]);
  finger->Hide();
}

void Tutorial::MoveFinger(Vector2 p) {
  // The same conversion as in NumberDemoLaps, so the laps change where the finger is seen to
  // cross.
  const Vector2 v = ScreenCoords::PixelsToNormalized(p, GameState::referenceScreen, false);
  PlaceFinger(groundMap->ScreenToWorld(v));
}

void Tutorial::PlaceFinger(Vector3 w) {
  engine::Transform& transform = finger->transform();
  transform.set_position(w);
  transform.set_rotation(engine::Quaternion::Euler(90.0f, RoundToFloat(90.0 + kTurnPerUnit * w.x), 0.0f));
}

bool Tutorial::IsPlaying() const { return IsVisible() && !demoFinished; }

bool Tutorial::ShowRaceHintsOnce() {
  if (!IsVisible()) return false;
  // The demonstrated race shows none, and later races none again.
  if (IsPlaying() || raceHintsShown) return true;
  VGUITextNotify& notice = HintNotice();
  notice.ShowText(hints[10]);
  notice.ShowTextAfter(secondRaceHintDelay, hints[11]);
  notice.ShowTextAfter(thirdRaceHintDelay, hints[12]);
  raceHintsShown = true;
  return true;
}

engine::Coroutine Tutorial::FinishRoutine() {
  HintNotice().ShowText(hints[9]);
  // Set before GoToDraw: replaying is still true, so Update would otherwise run the end of the
  // replay again once drawing resumes.
  demoFinished = true;
  co_await engine::WaitForSeconds(closingWait);
  runner->lapTracker->ActivateCheckPoints();
  runner->GoToDraw();
  runner->ShowPlayerPanel();
}

VGUITextNotify& Tutorial::HintNotice() const { return *runner->gui->hintNotifier; }
