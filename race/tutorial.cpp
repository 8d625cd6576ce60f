#include "race/tutorial.hpp"

#include <algorithm>

#include "engine/scene/type_builder.hpp"
#include "race/game_screen_gui.hpp"
#include "race/lap_tracker.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace {

constexpr const char* kIntroText = "Welcome! Let's see how a race is won.";

// Hints 0-3 go with the demonstration's drawing, 4-8 with its race, 9 closes
// it and 10-12 go with the player's own first race.
constexpr std::array<const char*, Tutorial::kHintCount> kHints = {
    "Your finger draws the line your car will follow.",
    "Watch the finger trace a line around the track.",
    "Move fast on the straights: the car goes fast there.",
    "Slow down before corners, or the car slides wide.",
    "Now the car drives the line that was drawn.",
    "Its speed at every point is the finger's speed there.",
    "The line must pass every gate, lap after lap.",
    "Too fast into a bend and the car loses grip.",
    "The clock stops when the last lap is done.",
    "That's how it's done. Now it's your turn!",
    "Nice line! Tap go when you're ready to race it.",
    "Your car follows your line at your speed.",
    "Beat the course's time to win the level!",
};

}  // namespace

void Tutorial::Describe(engine::TypeBuilder<Tutorial, VGUIElement>& type) {
  type.Name("Tutorial").Field("runner", &Tutorial::runner).Field("finger", &Tutorial::finger);
}

Tutorial::Tutorial() : introText(kIntroText) { std::copy(kHints.begin(), kHints.end(), hints.begin()); }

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
  demoFinished = true;
  co_await engine::WaitForSeconds(closingWait);
  runner->lapTracker->ActivateCheckPoints();
  runner->GoToDraw();
  runner->ShowPlayerPanel();
}

VGUITextNotify& Tutorial::HintNotice() const { return *runner->gui->hintNotifier; }
