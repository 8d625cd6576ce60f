// The tutorial's operations that the race calls, in a small level scene: whether it plays, the race
// hints shown once, and the closing sequence after the demonstrated race.

#include "race/tutorial.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "race/check_point.hpp"
#include "race/lap_tracker.hpp"
#include "tests/race/race_screen_scene.hpp"
#include "widgets/vgui_popup.hpp"
#include "widgets/vgui_text_notify.hpp"

namespace {

using race_screen_test::RaceScreenTest;

class TutorialTest : public RaceScreenTest {
 protected:
  // The first level shows the tutorial; the race hints wait for the demonstration's end.
  void LoadFirstLevel() { LoadLevel(GameState::GetLevel(0).key); }
  std::string HintShown() { return Gui().hintNotifier->label->GetText(); }
  std::vector<bool> GatesActive() {
    return {Find("Gate1").active(), Find("Gate2").active(), Find("Gate3").active()};
  }
};

TEST_F(TutorialTest, ItsTextsAreFourteenDistinctOnes) {
  const Tutorial tutorial;
  std::set<std::string> texts(tutorial.hints.begin(), tutorial.hints.end());
  texts.insert(tutorial.introText);
  EXPECT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts.count(""), 0u);
}

TEST_F(TutorialTest, AHiddenTutorialNeitherPlaysNorShowsHints) {
  LoadLevel(GameState::GetLevel(3).key);
  Tutorial& tutorial = TheTutorial();
  EXPECT_FALSE(tutorial.IsVisible());
  EXPECT_FALSE(tutorial.IsPlaying());
  EXPECT_FALSE(tutorial.ShowRaceHintsOnce());
  tutorial.demoFinished = true;
  EXPECT_FALSE(tutorial.ShowRaceHintsOnce());
  Frames(50);
  EXPECT_EQ(HintShown(), "");
  EXPECT_FALSE(tutorial.raceHintsShown);
}

TEST_F(TutorialTest, DuringTheDemonstrationItPlaysAndTheRaceShowsNoHints) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  ASSERT_TRUE(tutorial.IsVisible());
  EXPECT_TRUE(tutorial.IsPlaying());
  EXPECT_TRUE(tutorial.ShowRaceHintsOnce());
  Frames(50);
  for (int k = 10; k < Tutorial::kHintCount; ++k) EXPECT_NE(HintShown(), tutorial.hints[k]) << k;
  EXPECT_FALSE(tutorial.raceHintsShown);
}

TEST_F(TutorialTest, TheFirstOwnRaceShowsTheThreeRaceHintsAtZeroFiveAndTenSecondsAndLaterRacesNone) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  tutorial.demoFinished = true;
  EXPECT_FALSE(tutorial.IsPlaying());

  EXPECT_TRUE(tutorial.ShowRaceHintsOnce());
  EXPECT_EQ(HintShown(), tutorial.hints[10]);
  Frames(19);
  EXPECT_EQ(HintShown(), tutorial.hints[10]);
  Frames(1);
  EXPECT_EQ(HintShown(), tutorial.hints[11]);
  Frames(19);
  EXPECT_EQ(HintShown(), tutorial.hints[11]);
  Frames(1);
  EXPECT_EQ(HintShown(), tutorial.hints[12]);

  EXPECT_TRUE(tutorial.ShowRaceHintsOnce());
  Frames(50);
  EXPECT_EQ(HintShown(), tutorial.hints[12]);
}

TEST_F(TutorialTest, TheClosingSequenceShowsItsHintAtOnceAndReturnsToDrawingThreeSecondsLater) {
  LoadFirstLevel();
  Tutorial& tutorial = TheTutorial();
  Runner().GoToRace();
  Runner().lapTracker->DeactivateCheckPoints();
  ASSERT_EQ(GatesActive(), std::vector<bool>(3, false));
  Find("popup0").SetActive(false);

  Runner().StartTutorialFinish();
  EXPECT_EQ(HintShown(), tutorial.hints[9]);
  EXPECT_TRUE(tutorial.demoFinished);
  EXPECT_FALSE(tutorial.IsPlaying());

  Frames(11);
  EXPECT_TRUE(Runner().IsInRaceState());
  EXPECT_EQ(GatesActive(), std::vector<bool>(3, false));
  EXPECT_FALSE(Find("popup0").active());
  // Every gate is switched on before the turn begins, and the turn then arms them as any turn does: the
  // first and the last, not yet the ones between.
  Frames(1);
  EXPECT_EQ(GatesActive(), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Runner().IsInDrawState());
  EXPECT_TRUE(Find("popup0").active());
  EXPECT_TRUE(Find("popup0").GetComponent<VGUIPopup>()->shown);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"DrawPanel", "DrawOverlay"}));
}

}  // namespace
