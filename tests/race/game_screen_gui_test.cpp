// The race screen in a small level scene: which panels each switch shows, the drawing-speed meter and
// the time and lap labels per phase, and the online result panel filled from a score reply.

#include "race/game_screen_gui.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector3.hpp"
#include "engine/render/material.hpp"
#include "race/draw_state.hpp"
#include "race/race_state.hpp"
#include "tests/race/race_screen_scene.hpp"

namespace {

using race_screen_test::RaceScreenTest;
using Panels = std::vector<std::string>;

// Index 3 is the table's fourth level; the tests here all load their scene under its key.
const std::string& Key() { return GameState::GetLevel(3).key; }

class GameScreenGuiTest : public RaceScreenTest {
 protected:
  bool Visible(const std::string& name) { return Find(name).active(); }
  // Returns the shared material so that its address can be compared with a pool entry; null means
  // the renderer has none.
  engine::Material* Shown(engine::GameObject& object) {
    return object.GetComponent<engine::Renderer>()->sharedMaterial();
  }
  // A slot outside the pool throws from at() instead of reading past the end.
  engine::Material* Pool(int slot) {
    return Find("flags").GetComponent<MaterialCycler>()->materials.at(static_cast<std::size_t>(slot)).get();
  }
  // Finds the flag by its element name and dereferences the result, so it works only while the
  // line's flag still bears that name.
  engine::GameObject& LineFlag(int line) {
    return Gui()
        .onlineLines->lines.at(static_cast<std::size_t>(line))
        ->FindElement(FinishState::kFlagElementName)
        ->gameObject();
  }
  // A successful submission's reply, as the client holds it once parsed.
  void Reply(float time, int ownLine, std::vector<std::string> texts, std::vector<std::string> keys) {
    // Assigning a whole new reply resets the fields not named here to their defaults, so nothing
    // of an earlier reply is left over. Rank, own key and info text are the same for every reply.
    Client().submitReply = {.replyTime = time,
                            .playerRank = 7,
                            .ownLineNumber = ownLine,
                            .ownMaterialKey = "OWN",
                            .infoText = "Top ten",
                            .lineTexts = std::move(texts),
                            .lineMaterialKeys = std::move(keys)};
  }
  // Paints every label white, so that red seen afterwards can only come from the call under test.
  void ClearLineColours() {
    for (const auto& line : Gui().onlineLines->lines) {
      line->label->GetComponent<engine::Renderer>()->material()->set_color(engine::Color::white());
    }
  }
};

TEST_F(GameScreenGuiTest, EachPanelSwitchShowsExactlyItsPanels) {
  // The player count matters to the finish panel: one player gets SingleResult, two or three get
  // MultiResult.
  struct Case {
    const char* name;
    std::function<void(GameScreenGui&)> run;
    int players;
    Panels shown;
    bool controlA, controlB;
  };
  // Some cases chain switches because the later ones build on what the earlier ones left. Draw
  // then race keeps DrawPanel but drops DrawOverlay and both controls; the single-player switch
  // after that takes RacePanel away and brings the controls back.
  const std::vector<Case> cases = {
      {"draw", [](GameScreenGui& g) { g.ShowDrawPanel(); }, 1, {"DrawPanel", "DrawOverlay"}, true, true},
      {"race",
       [](GameScreenGui& g) { g.ShowDrawPanel(), g.ShowRacePanel(); },
       1,
       {"DrawPanel", "RacePanel"},
       false,
       false},
      {"single-player start",
       [](GameScreenGui& g) { g.ShowDrawPanel(), g.ShowRacePanel(), g.ShowSinglePlayerRaceControls(); },
       1,
       {"DrawPanel"},
       true,
       true},
      {"hide controls",
       [](GameScreenGui& g) { g.ShowDrawPanel(), g.HideDrawControls(); },
       1,
       {"DrawPanel", "DrawOverlay"},
       false,
       false},
      {"second control",
       [](GameScreenGui& g) { g.ShowDrawPanel(), g.SetSecondDrawControlVisible(false); },
       1,
       {"DrawPanel", "DrawOverlay"},
       true,
       false},
      {"finish alone",
       [](GameScreenGui& g) { g.ShowFinishPanel(); },
       1,
       {"FinishBase", "FinishCommon", "SingleResult"},
       false,
       false},
      {"finish of two",
       [](GameScreenGui& g) { g.ShowFinishPanel(); },
       2,
       {"FinishBase", "FinishCommon", "MultiResult"},
       false,
       false},
      {"finish of three",
       [](GameScreenGui& g) { g.ShowFinishPanel(); },
       3,
       {"FinishBase", "FinishCommon", "MultiResult"},
       false,
       false},
      {"online result",
       [](GameScreenGui& g) { g.ShowOnlineResultPanel(); },
       1,
       {"FinishBase", "FinishCommon", "OnlineResult"},
       false,
       false},
      {"online error",
       [](GameScreenGui& g) { g.ShowOnlineErrorPanel(); },
       1,
       {"FinishBase", "FinishCommon", "OnlineError"},
       false,
       false},
      {"waiting", [](GameScreenGui& g) { g.ShowWaitingPanel(); }, 1, {"FinishBase", "Waiting"}, false, false},
      {"menu loading",
       [](GameScreenGui& g) { g.ShowMenuLoadingPanel(); },
       1,
       {"FinishBase", "Loading"},
       false,
       false},
  };
  LoadLevel(Key());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameState::SetPlayerCount(c.players);
    // Every panel shown and the drawing controls hidden, so each switch shows what it names.
    Gui().ActivateAll();
    Find("controlA").SetActive(false);
    Find("controlB").SetActive(false);
    c.run(Gui());
    // The whole list is compared, so a panel wrongly left on fails just like a missing one.
    EXPECT_EQ(ShownPanels(), c.shown);
    EXPECT_EQ(Visible("controlA"), c.controlA);
    EXPECT_EQ(Visible("controlB"), c.controlB);
  }
}

// The opponent's caption stands where the drawing's notices about the line do: a notice takes its place.
TEST_F(GameScreenGuiTest, ALineNoticeTakesTheOpponentCaptionsPlace) {
  LoadLevel(Key());
  Gui().opponentNotifier->ShowText("Beat the course's own line!");
  Frames(1);
  // Without this check a caption that never appeared would let the expectation below pass for
  // nothing.
  ASSERT_TRUE(Gui().opponentNotifier->shown);
  Gui().ShowLineNotice(*Gui().missedStartPopup);
  EXPECT_FALSE(Gui().opponentNotifier->shown);
  EXPECT_TRUE(Gui().missedStartPopup->shown);
}

TEST_F(GameScreenGuiTest, TheDrawPanelActivatesTheScreenRootButNotItsChildren) {
  LoadLevel(Key());
  Find("guiRoot").SetActive(false);
  Gui().ShowDrawPanel();
  EXPECT_TRUE(Visible("guiRoot"));
  // The child keeps the inactive state it has in the scene; activating the whole subtree would
  // have turned it on.
  EXPECT_FALSE(Visible("rootChild"));
}

TEST_F(GameScreenGuiTest, TheMeterFollowsTheDrawingSpeedSmoothedAndCappedAtOne) {
  struct Case {
    const char* name;
    float startScale;
    float drawSpeed;  // the speed fraction is (speed - 0.2) / 0.8
    int frames;
    float scale;
  };
  // The figures fit a meter that each frame keeps 0.9 of its scale and adds 0.25 of the speed
  // fraction. Speed 0.36 gives the fraction 0.2, which adds 0.05 a frame and balances the tenth
  // lost at 0.5. Full speed would balance at 2.5, hence the cap. After 300 frames the distance
  // left is far below the tolerance of 1e-6.
  const std::vector<Case> cases = {
      {"full speed, one frame", 0.0f, 1.0f, 1, 0.25f},
      {"full speed, capped", 0.0f, 1.0f, 40, 1.0f},
      {"no speed shrinks by a tenth", 1.0f, 0.2f, 1, 0.9f},
      {"a fifth settles at a half", 0.0f, 0.36f, 300, 0.5f},
  };
  LoadLevel(Key());
  ASSERT_TRUE(Runner().IsInDrawState());
  engine::Transform& meter = Find("meter").transform();
  engine::Material& material = *Find("meter").GetComponent<engine::Renderer>()->material();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other two axes and the other three colour channels get distinct values, so an update
    // that writes more than the height and the red channel is noticed.
    meter.set_localScale(engine::Vector3(2.0f, c.startScale, 3.0f));
    material.set_color(engine::Color(0.0f, 0.25f, 0.5f, 0.75f));
    Runner().drawState->SetDrawSpeed(c.drawSpeed);
    Frames(c.frames);
    EXPECT_NEAR(meter.localScale().y, c.scale, 1e-6);
    EXPECT_EQ(meter.localScale().x, 2.0f);
    EXPECT_EQ(meter.localScale().z, 3.0f);
    const engine::Color colour = material.color();
    // Red is the same number as the height, so the two are compared exactly even though the height
    // itself is checked with a tolerance.
    EXPECT_EQ(colour.r, meter.localScale().y);
    EXPECT_EQ(colour.g, 0.25f);
    EXPECT_EQ(colour.b, 0.5f);
    EXPECT_EQ(colour.a, 0.75f);
  }
}

TEST_F(GameScreenGuiTest, TheTimeLabelShowsThePlaceholderWhileDrawingTheRaceTimeWhileRacingAndKeepsIt) {
  LoadLevel(Key());
  Frames(1);
  EXPECT_EQ(Gui().timeLabel->GetText(), GameScreenGui::kTimePlaceholder);
  EXPECT_EQ(Gui().lapLabel->GetText(), Runner().GetLapText());

  Runner().GoToRace();
  RaceState& race = *Runner().raceState;
  // The race's clock is set by hand: started but no longer running, it reads endTime - startTime =
  // 44.5 - 2.0 = 42.50, whatever the frames add.
  race.started = true;
  race.running = false;
  race.startTime = 2.0f;
  race.endTime = 44.5f;
  Runner().SetLap(1);
  Frames(1);
  EXPECT_EQ(Gui().timeLabel->GetText(), "42.50");
  EXPECT_EQ(Gui().lapLabel->GetText(), Runner().GetLapText());

  Runner().ChangeState(*Runner().finishState);
  // A label still being updated in the finish phase would now read 48.00.
  race.endTime = 50.0f;
  Frames(2);
  EXPECT_EQ(Gui().timeLabel->GetText(), "42.50");
}

TEST_F(GameScreenGuiTest, TheOnlineResultShowsTheReplyWithFlagsAfterTheOwnOneAndTheOwnLineInRed) {
  LoadLevel(Key());
  Gui().ShowOnlineResultPanel();
  // The own line number counts from 1, so 3 turns the third label, index 2, red. Three texts for
  // four lines leave the last label empty.
  Reply(42.0f, 3, {"Ann", "Bo", "Cy"}, {"Ann", "bo", "CY"});
  Gui().ShowOnlineResult(Client());

  EXPECT_EQ(Gui().rankLabel->GetText(), "7. in table");
  EXPECT_EQ(Gui().replyTimeLabel->GetText(), "42s");
  EXPECT_EQ(Gui().infoLabel->GetText(), "Online: Top ten");
  EXPECT_EQ(Shown(Find("ownFlag")), Pool(0));
  EXPECT_EQ(Texts(*Gui().onlineLines), (std::vector<std::string>{"Ann", "Bo", "Cy", ""}));
  EXPECT_EQ(Red(*Gui().onlineLines), (std::vector<bool>{false, false, true, false}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(LineFlag(i)), Pool(i + 1)) << i;

  // The pool starts again at the own flag for the next answer.
  Reply(42.5f, 1, {"Bo"}, {"bo"});
  Gui().ShowOnlineResult(Client());
  // The time is shown without trailing zeros: 42.0 came out as 42s above, 42.5 keeps its decimal.
  EXPECT_EQ(Gui().replyTimeLabel->GetText(), "42.5s");
  EXPECT_EQ(Shown(LineFlag(0)), Pool(1));
  EXPECT_EQ(Texts(*Gui().onlineLines), (std::vector<std::string>{"Bo", "", "", ""}));
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(GameScreenGuiTest, ReplyNumbersBeyondTheLinesMarkNoLineAndShowNoFlag) {
  // A positive number stands one above its index: 4 marks index 3, while 5 lies past the four
  // lines. From 0 downwards the count runs back from index 3, so -1 gives 2. INT_MIN and INT_MAX
  // are there for the arithmetic, since taking 1 from INT_MIN would overflow an int.
  struct Case {
    int ownLine;
    int redLine;  // -1: none
  };
  // Four lines. 0 and below count back from the last line, never further back than the first.
  const std::vector<Case> cases = {{1, 0}, {4, 3}, {5, -1}, {INT_MAX, -1}, {0, 3}, {-1, 2}, {INT_MIN, 0}};
  LoadLevel(Key());
  Gui().ShowOnlineResultPanel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ownLine);
    ClearLineColours();
    // Six entries for four lines: the last two have no line to go to and must neither be written
    // past the end nor raise a complaint.
    Reply(30.0f, c.ownLine, {"Ann", "Bo", "Cy", "Di", "Ed", "Fy"}, {"ann", "bo", "cy", "ann", "bo", "cy"});
    Gui().ShowOnlineResult(Client());
    std::vector<bool> red(4, false);
    if (c.redLine >= 0) red[static_cast<std::size_t>(c.redLine)] = true;
    EXPECT_EQ(Red(*Gui().onlineLines), red);
    // The own flag takes slot 0 and the first three lines slots 1 to 3, so the fourth line wraps
    // round to slot 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(LineFlag(i)), Pool((i + 1) % 4)) << i;
  }
  EXPECT_EQ(Complaints(), 0);
}

TEST_F(GameScreenGuiTest, ALineWithoutAFlagIsSkippedAndTheOthersKeepTheirPoolSlots) {
  LoadLevel(Key());
  Gui().ShowOnlineResultPanel();
  // The reference is taken before the renaming, because LineFlag could not find the element
  // afterwards.
  engine::GameObject& unnamed = LineFlag(1);
  unnamed.set_name("NoFlagHere");
  Reply(30.0f, 1, {"Ann", "Bo", "Cy"}, {"ann", "bo", "cy"});
  Gui().ShowOnlineResult(Client());
  EXPECT_EQ(Shown(LineFlag(0)), Pool(1));
  EXPECT_EQ(Shown(unnamed), nullptr);
  // The skipped line still uses up slot 2, so the third line shows slot 3 and not the next one
  // free.
  EXPECT_EQ(Shown(LineFlag(2)), Pool(3));
  EXPECT_TRUE(log().Contains("An online result line has no flag element"));
}

}  // namespace
