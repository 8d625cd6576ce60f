// The results phase in a small level scene: the single player's time and line in the level's list, the
// ranking and the win, the multiplayer ranking, the online answer and the submission of the best entry.

#include "race/finish_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/base64.hpp"
#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/time_format.hpp"
#include "race/path.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/trophy.hpp"
#include "tests/engine/net/form_decoding.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/race/race_screen_scene.hpp"
#include "widgets/audio_source_pool.hpp"

namespace {

using race_screen_test::RaceScreenTest;
using namespace std::chrono_literals;

// Not the first level, so no tutorial runs.
const std::string& Key() { return GameState::GetLevel(3).key; }

// A line of two points in its stored form.
std::string StoredLine(std::uint8_t x) {
  // The x byte makes lines differ, so a test can tell which entry a stored line came from.
  return engine::Base64Encode(std::vector<std::uint8_t>{x, 0, 20, 0, 50, x, 1, 40, 0, 60});
}

// Saves a list for the level with one entry per time. Each entry's line is built from the time cut
// to whole seconds, so 49.99 gets the line of 49, and times must stay below 256 to fit the byte.
void StoreList(const std::vector<float>& times) {
  HiscoreList list(Key());
  for (const float t : times) {
    list.Insert(std::make_unique<HiscoreEntry>("", t, 0, StoredLine(static_cast<std::uint8_t>(t))),
                HiscoreListSortOrder::Ascending, FinishState::maxEntries);
  }
  list.Save();
}

// Loads the list again from the preferences, so it shows what was really saved, in list order.
std::vector<float> StoredTimes() {
  const HiscoreList list = HiscoreList::Load(Key());
  std::vector<float> times;
  for (int i = 0; i < list.Count(); ++i) times.push_back(list.Get(i)->score);
  return times;
}

// The texts expected on a panel with that many lines: {42.37} on three lines gives "42.37" and two
// empty texts. Times beyond the last line are dropped.
std::vector<std::string> TimeTexts(const std::vector<float>& times, std::size_t lines) {
  std::vector<std::string> texts(lines);
  for (std::size_t i = 0; i < times.size() && i < lines; ++i)
    texts[i] = TimeFormat::SecondsHundredths(times[i]);
  return texts;
}

// A negative line means that no line is red.
std::vector<bool> OnlyRed(int line, std::size_t lines) {
  std::vector<bool> red(lines, false);
  if (line >= 0) red[static_cast<std::size_t>(line)] = true;
  return red;
}

class FinishStateTest : public RaceScreenTest {
 protected:
  // Loads the level, gives the racers their times and enters the results.
  void EnterResults(const std::vector<float>& times) {
    // The order matters: the racers exist only once the level is loaded, and they need their times
    // before the results are entered. Tests that change something between these steps do them one
    // by one.
    LoadLevel(Key());
    SetTimes(times);
    Runner().ChangeState(*Runner().finishState);
  }
  // Returns -1 when no trophy is stored, so a missing result can be compared like any other.
  static float StoredResult() {
    const std::optional<Trophy> trophy = Trophy::LoadFor(Key(), std::string(GameState::kResultKind));
    return trophy ? trophy->value : -1.0f;
  }
  // Returns the pointer itself, so the tests compare which material is shown and not how it looks.
  static engine::Material* Shown(const engine::GameObject& object) {
    return object.GetComponent<engine::Renderer>()->sharedMaterial();
  }
  static engine::Material* MaterialOf(const engine::GameObject& object, int index) {
    return object.GetComponent<VGUIMaterialSwitch>()->materials.at(static_cast<std::size_t>(index)).get();
  }
  // Finds the flag by its element name, so a test that renames one must fetch it first and keep
  // the reference.
  static engine::GameObject& Flag(const VGUITextList& list, int line) {
    return list.lines.at(static_cast<std::size_t>(line))
        ->FindElement(FinishState::kFlagElementName)
        ->gameObject();
  }
};

TEST_F(FinishStateTest, ASinglePlayersTimeEntersTheListAtItsPlaceAndOnlyItsLineIsRed) {
  struct Case {
    std::vector<float> stored;
    float time;
    std::vector<float> list;
    int redLine;
  };
  const auto music = engine::AudioClip::Create("results music", std::vector<std::int16_t>(8000), 1, 8000);
  const auto result = engine::AudioClip::Create("result", std::vector<std::int16_t>(800), 1, 8000);
  const std::vector<Case> cases = {
      {{}, 42.37f, {42.37f}, 0},
      {{30, 35, 40}, 32, {30, 32, 35}, 1},
      {{30, 35, 40}, 45, {30, 35, 40}, -1},
      {{30, 35, 40}, 35, {30, 35, 35}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    // Without the reset, the list and the result trophy of the case before would still be stored.
    engine::detail::PreferenceStore::Instance().Reset();
    StoreList(c.stored);
    LoadLevel(Key());
    // The second point is moved to x = 300 so that the line has some length and its own stored
    // form, which is compared with the entry below.
    auto line = std::make_shared<Path::Points>(2);
    (*line)[1].x = 300.0f;
    Runner().GetPlayer(0).GetPath().SetPoints(line);
    SetTimes({c.time});
    // The clips are set after loading, as the state belongs to the level, and before the change of
    // state that starts them.
    Finish().resultsMusic = music.get();
    Finish().resultClip = result.get();
    Runner().ChangeState(*Runner().finishState);

    ASSERT_EQ(StoredTimes(), c.list);
    EXPECT_EQ(Texts(*Gui().hiscoreLines), TimeTexts(c.list, 3));
    EXPECT_EQ(Red(*Gui().hiscoreLines), OnlyRed(c.redLine, 3));
    if (c.redLine >= 0) {
      EXPECT_EQ(HiscoreList::Load(Key()).Get(c.redLine)->extra, Runner().GetPlayer(0).GetPath().ToBase64());
    }
    // Alone on the track the player always wins; the results music loops at half volume and the result
    // clip plays once on the shared player.
    EXPECT_EQ(StoredResult(), 1.0f);
    EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "SingleResult"}));
    const engine::AudioSource& source = *Runner().Audio();
    EXPECT_EQ(source.clip(), music.get());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.loop());
    EXPECT_EQ(source.volume(), FinishState::musicVolume);
    // Counts the sources playing the clip, so starting it twice would fail as well as not at all.
    // References without a source behind them are skipped.
    EXPECT_EQ(std::count_if(AudioSourcePool::sources.begin(), AudioSourcePool::sources.end(),
                            [&](const engine::Ref<engine::AudioSource>& s) {
                              return s.get() != nullptr && s->clip() == result.get() && s->isPlaying();
                            }),
              1);
    EXPECT_EQ(Complaints(), 0);
  }
}

TEST_F(FinishStateTest, TheWinDecidesTheMedalTheFirstWinElementsAndTheStoredResult) {
  struct Case {
    const char* name;
    int resultBefore;
    float opponentTime;  // 0: racing alone
    bool win;
    bool firstWin;
  };
  const std::vector<Case> cases = {
      {"first win alone", -1, 0, true, true},
      {"tie with the opponent", -1, 50, true, true},
      {"win on a won level", 1, 60, true, false},
      {"a faster opponent", -1, 49.99f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::detail::PreferenceStore::Instance().Reset();
    ResetRun();
    if (c.resultBefore == 1) GameState::SaveResult(GameState::GetLevel(3), 1);
    if (c.opponentTime > 0) {
      StoreList({c.opponentTime});
      GameState::raceLocalBest = true;
    }
    LoadLevel(Key());
    std::vector<float> times = {50};
    if (c.opponentTime > 0) times.push_back(c.opponentTime);
    ASSERT_EQ(Runner().GetPlayers().size(), times.size());
    SetTimes(times);
    Runner().ChangeState(*Runner().finishState);

    EXPECT_EQ(Finish().firstWin, c.firstWin);
    // Every outcome is said in words: a win, first or not, or none.
    EXPECT_EQ(Find("winVerdict").active(), c.win);
    EXPECT_EQ(Find("lossVerdict").active(), !c.win);
    EXPECT_EQ(Find("firstWinShown").active(), c.firstWin);
    EXPECT_EQ(Find("firstWinHidden").active(), !c.firstWin);
    EXPECT_EQ(Find("medal").active(), c.win);
    if (c.win) {
      EXPECT_EQ(Shown(Find("medal")), MaterialOf(Find("medal"), 1));
    }
    EXPECT_EQ(GameState::GetLevel(3).result, c.win ? 1 : c.resultBefore);
    EXPECT_EQ(StoredResult(), c.win ? 1.0f : -1.0f);
    // The time enters the list whatever the outcome.
    const std::vector<float> stored = StoredTimes();
    EXPECT_NE(std::find(stored.begin(), stored.end(), 50.0f), stored.end());
    // The ranking: the player's line is red, and each flag names its racer.
    const std::vector<float> ranked =
        times.size() == 2 && times[1] < times[0] ? std::vector<float>{times[1], times[0]} : times;
    EXPECT_EQ(Texts(*Gui().singleRankingList), TimeTexts(ranked, 2));
    EXPECT_EQ(Red(*Gui().singleRankingList), OnlyRed(c.win ? 0 : 1, 2));
    const int own = c.win ? 0 : 1;
    EXPECT_EQ(Shown(Flag(*Gui().singleRankingList, own)),
              MaterialOf(Flag(*Gui().singleRankingList, own), FinishState::kYouFlag));
    if (times.size() == 2) {
      EXPECT_EQ(Shown(Flag(*Gui().singleRankingList, 1 - own)),
                MaterialOf(Flag(*Gui().singleRankingList, 1 - own), FinishState::kOwnBestFlag));
    }
    EXPECT_EQ(Complaints(), 0);
  }
}

// A line whose turn ended before the run's last lap did not finish the race: however fast its car, it
// enters no list, wins nothing and ranks after the complete lines, its line showing the laps it drew. The
// submit action, which sends the list's best entry, has nothing of it to send.
TEST_F(FinishStateTest, ALineThatEndedEarlyEntersNoListWinsNothingAndRanksLastWithItsLaps) {
  struct Case {
    const char* name;
    int laps;
    int lapsDrawn;
    float opponentTime;  // 0: racing alone
    std::vector<std::string> ranking;
    int redLine;
  };
  const std::vector<Case> cases = {
      {"alone", 2, 0, 0, {"0 of 2 laps", ""}, 0},
      {"alone on a course of one lap", 1, 0, 0, {"0 of 1 lap", ""}, 0},
      {"faster than the opponent", 2, 1, 60, {"60.00", "1 of 2 laps"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::detail::PreferenceStore::Instance().Reset();
    ResetRun();
    if (c.opponentTime > 0) {
      StoreList({c.opponentTime});
      GameState::raceLocalBest = true;
    }
    LoadLevel(Key());
    GameState::SetLaps(c.laps);
    std::vector<float> times = {5};
    if (c.opponentTime > 0) times.push_back(c.opponentTime);
    ASSERT_EQ(Runner().GetPlayers().size(), times.size());
    SetTimes(times);
    Runner().GetPlayer(0).SetLapsDrawn(c.lapsDrawn);
    Runner().ChangeState(*Runner().finishState);

    EXPECT_EQ(Texts(*Gui().singleRankingList), c.ranking);
    EXPECT_EQ(Red(*Gui().singleRankingList), OnlyRed(c.redLine, 2));
    const std::vector<float> before =
        c.opponentTime > 0 ? std::vector<float>{c.opponentTime} : std::vector<float>{};
    EXPECT_EQ(StoredTimes(), before) << "no entry";
    EXPECT_EQ(Texts(*Gui().hiscoreLines), TimeTexts(before, 3));
    EXPECT_EQ(Red(*Gui().hiscoreLines), OnlyRed(-1, 3));
    EXPECT_FALSE(Find("medal").active());
    EXPECT_FALSE(Find("winVerdict").active());
    EXPECT_TRUE(Find("lossVerdict").active());
    EXPECT_FALSE(Find("firstWinShown").active());
    EXPECT_FALSE(Finish().firstWin);
    EXPECT_EQ(GameState::GetLevel(3).result, -1);
    EXPECT_EQ(StoredResult(), -1.0f);
    if (c.opponentTime == 0) {
      Gui().OnRetrySubmitPressed();
      EXPECT_FALSE(Client().IsBusy()) << "nothing to send";
    }
    EXPECT_EQ(Complaints(), 0);
  }
}

// Several players' flags name them by their player index.
TEST_F(FinishStateTest, SeveralPlayersSeeTheirRankingOnlyAndALineWithoutAFlagStillShowsItsTime) {
  GameState::SetPlayerCount(3);
  LoadLevel(Key());
  // A list wakes, and finds its lines, when its panel is first shown.
  Gui().ShowFinishPanel();
  const VGUITextList& ranking = *Gui().multiRankingList;
  engine::GameObject& unnamed = Flag(ranking, 2);
  // The reference was taken while the name still matched; from here on the results cannot find
  // this flag.
  unnamed.set_name("NoFlagHere");
  SetTimes({50, 40, 45});
  Runner().ChangeState(*Runner().finishState);

  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "MultiResult"}));
  EXPECT_EQ(Texts(ranking), (std::vector<std::string>{"40.00", "45.00", "50.00"}));
  // Times of 50, 40 and 45 rank the players 1, 2, 0, so player 0's red line is the last. The two
  // flags checked next show the materials at their players' indices, 1 and 2.
  EXPECT_EQ(Red(ranking), OnlyRed(2, 3));
  EXPECT_EQ(Shown(Flag(ranking, 0)), MaterialOf(Flag(ranking, 0), 1));
  EXPECT_EQ(Shown(Flag(ranking, 1)), MaterialOf(Flag(ranking, 1), 2));
  EXPECT_EQ(Shown(unnamed), nullptr);
  EXPECT_TRUE(log().Contains("A ranking line has no flag element"));
  // A race of several players leaves the level's list, its result and the trophy untouched.
  EXPECT_EQ(HiscoreList::Load(Key()).Count(), 0);
  EXPECT_EQ(GameState::GetLevel(3).result, -1);
  EXPECT_EQ(StoredResult(), -1.0f);
}

TEST_F(FinishStateTest, AnOnlineAnswerIsHandledOnceAndStoresTheReturnedTimeAsTheBestTime) {
  EnterResults({50});
  NetworkHiscores& client = Client();
  Frames(2);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "SingleResult"}));

  client.done = true;
  client.submitReply = {.replyTime = 33.5f,
                        .playerRank = 4,
                        .ownLineNumber = 1,
                        .ownMaterialKey = "",
                        .infoText = "",
                        .lineTexts = {"Ann"},
                        .lineMaterialKeys = {"ann"}};
  Frames(1);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "OnlineResult"}));
  EXPECT_EQ(Gui().replyTimeLabel->GetText(), "33.5s");
  EXPECT_EQ(GameState::GetLevel(3).bestTime, 33.5f);
  EXPECT_EQ(Trophy::LoadFor(Key(), std::string(GameState::kBestTimeKind))->value, 33.5f);
  EXPECT_FALSE(Find("firstWinHidden").active());
  EXPECT_FALSE(client.IsDone());
  EXPECT_FALSE(client.HasError());

  // Handled once: a later frame leaves the panels and the stored time alone.
  Gui().ShowFinishPanel();
  GameState::GetLevel(3).bestTime = 1.0f;
  Frames(2);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "SingleResult"}));
  EXPECT_EQ(GameState::GetLevel(3).bestTime, 1.0f);
}

TEST_F(FinishStateTest, AFailedSubmissionShowsTheErrorPanelInEveryFrameAndStoresNothing) {
  EnterResults({50});
  NetworkHiscores& client = Client();
  client.done = true;
  client.error = true;
  Frames(1);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "OnlineError"}));
  // Puts the normal panel back. The client stays done with its error, so the next frame shows the
  // error panel again.
  Gui().ShowFinishPanel();
  Frames(1);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "OnlineError"}));
  EXPECT_TRUE(client.IsDone());
  EXPECT_EQ(GameState::GetLevel(3).bestTime, -1.0f);
  EXPECT_FALSE(Trophy::LoadFor(Key(), std::string(GameState::kBestTimeKind)).has_value());
}

TEST_F(FinishStateTest, SubmittingWithoutAnEntryDoesNothing) {
  // With two players no time enters the list, so there is no best entry to send.
  GameState::SetPlayerCount(2);
  EnterResults({50, 40});
  const std::vector<std::string> before = ShownPanels();
  Gui().OnRetrySubmitPressed();
  Frames(2);
  EXPECT_EQ(ShownPanels(), before);
  EXPECT_FALSE(Client().IsBusy());
  EXPECT_FALSE(Client().IsDone());
}

class ScoreServiceTest : public FinishStateTest {
 protected:
  ScoreServiceTest() {
    engine::Settings::Clear();
    // A proxy from the environment would take the loopback request elsewhere.
    setenv("no_proxy", "*", 1);
    setenv("NO_PROXY", "*", 1);
  }
  ~ScoreServiceTest() override { engine::Settings::Clear(); }
};

// A single player's flags name the player and the kind of line raced against, as the run's mode has it
// when the results show: a failed online request has switched the run to the own best line it raced.
TEST_F(ScoreServiceTest, ASinglePlayersRankingNamesThePlayerAndTheLineRacedAgainst) {
  struct Case {
    const char* name;
    void (*start)();
    scores_test::StubReply reply;
    int opponentFlag;
  };
  const std::vector<Case> cases = {
      {"the course's line", GameState::SetRaceBuiltinLine, {}, FinishState::kCourseLineFlag},
      {"the own best line", [] { GameState::raceLocalBest = true; }, {}, FinishState::kOwnBestFlag},
      {"an online line",
       GameState::SetRaceOnlineBest,
       {"Kim|Gold|Fast|39.5|" + StoredLine(9)},
       FinishState::kOnlineLineFlag},
      {"the own best line after a failed online request",
       GameState::SetRaceOnlineBest,
       {"fault", 500},
       FinishState::kOwnBestFlag},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::detail::PreferenceStore::Instance().Reset();
    ResetRun();
    StoreList({60});
    scores_test::ScoreServiceStub service({c.reply});
    engine::Settings::Set("server", service.Url());
    c.start();
    LoadLevel(Key());
    // Real time passes between the frames, for the service's answer to come.
    for (int frame = 0; frame < 1000 && Runner().waitingForOnline; ++frame) {
      Frames(1);
      std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(Runner().GetPlayers().size(), 2u);
    SetTimes({50, 55});
    Runner().ChangeState(*Runner().finishState);

    const VGUITextList& ranking = *Gui().singleRankingList;
    EXPECT_EQ(Shown(Flag(ranking, 0)), MaterialOf(Flag(ranking, 0), FinishState::kYouFlag));
    EXPECT_EQ(Shown(Flag(ranking, 1)), MaterialOf(Flag(ranking, 1), c.opponentFlag));
  }
}

TEST_F(ScoreServiceTest, TheSubmitActionSendsTheBestEntryAndShowsTheServicesAnswer) {
  scores_test::ScoreServiceStub service({{"28.75|2|1|own|Second place|Ann|ann"}});
  engine::Settings::Set("server", service.Url());
  StoreList({30, 35, 40});
  EnterResults({32});

  Gui().OnRetrySubmitPressed();
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "Waiting"}));
  EXPECT_TRUE(Client().IsBusy());
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (ShownPanels() != std::vector<std::string>{"FinishBase", "FinishCommon", "OnlineResult"} &&
         std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "OnlineResult"}));
  EXPECT_EQ(GameState::GetLevel(3).bestTime, 28.75f);
  EXPECT_FALSE(Client().IsDone());
  EXPECT_FALSE(Client().IsBusy());

  // The best entry on the device went out, not the race just run.
  const std::vector<std::string> bodies = service.bodies();
  ASSERT_EQ(bodies.size(), 1u);
  bool sawTime = false;
  bool sawLine = false;
  for (const auto& [name, value] : net_test::DecodeForm(bodies[0])) {
    if (name == NetworkHiscores::kTimeField) sawTime = value == "30";
    if (name == NetworkHiscores::kLineField) sawLine = value == StoredLine(30);
  }
  EXPECT_TRUE(sawTime);
  EXPECT_TRUE(sawLine);
}

// A service that misbehaves, as the submit action meets it: the request ends with the online error panel,
// one error line that says why, and no best time kept.
struct Misbehaviour {
  const char* name;
  scores_test::StubReply reply;
  const char* reason;  // in the request's one error line
};

// An answer that would be kept, but for what the case does to it.
const std::string kKeptAnswer = "28.75|2|1|own|Second place|Ann|ann";

const Misbehaviour kMisbehaviours[] = {
    {"NoAnswer", {kKeptAnswer, 200, std::chrono::hours(1)}, "Request timed out: no answer within 25 seconds"},
    {"SlowDrip", {kKeptAnswer, 200, 0ms, 500ms}, "Request timed out: no answer within 25 seconds"},
    {"Garbage",
     {"<html><body>Bad gateway</body></html>"},
     "The score reply could not be read: 1 part, where a submission reply has 5 or more"},
    {"NegativeTime",
     {"-17.5|2|1|own|Second place|Ann|ann"},
     "The score reply could not be read: the time (part 1) is negative"},
    {"NaNTime",
     {"NaN|2|1|own|Second place|Ann|ann"},
     "The score reply could not be read: the time (part 1) holds a character other than digits, signs "
     "and the decimal point"},
    {"Redirect", {kKeptAnswer, 302}, "Request failed: HTTP status 302"},
    {"ServerError", {kKeptAnswer, 500}, "Request failed: HTTP status 500"},
    {"OverOneMegabyte",
     {kKeptAnswer + std::string(1 << 20, 'x')},
     "Request failed: the response is larger than 1048576 bytes"},
    // 10 of the answer's 34 bytes.
    {"ClosedMidway",
     {kKeptAnswer, 200, 0ms, 0ms, 10},
     "Request failed: transfer closed with 24 bytes remaining"},
};

// Names the case in the test's report.
void PrintTo(const Misbehaviour& misbehaviour, std::ostream* out) { *out << misbehaviour.name; }

class MisbehavingServiceTest : public ScoreServiceTest, public testing::WithParamInterface<Misbehaviour> {};

TEST_P(MisbehavingServiceTest, TheSubmissionFailsWithItsReasonAndKeepsNoBestTime) {
  scores_test::ScoreServiceStub service({GetParam().reply});
  engine::Settings::Set("server", service.Url());
  StoreList({30});
  EnterResults({32});
  const int errorsBefore = log().Count(engine::LogLevel::Error, "");

  Gui().OnRetrySubmitPressed();
  // Frames of 0.25 s with a little real time between them: the 25 s time-out comes after about 2 s.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!Client().IsDone() && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    std::this_thread::sleep_for(20ms);
  }
  Frames(1);
  EXPECT_EQ(ShownPanels(), (std::vector<std::string>{"FinishBase", "FinishCommon", "OnlineError"}));
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "") - errorsBefore, 1);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, GetParam().reason), 1);
  EXPECT_EQ(GameState::GetLevel(3).bestTime, -1.0f);
  EXPECT_FALSE(Trophy::LoadFor(Key(), std::string(GameState::kBestTimeKind)).has_value());
  EXPECT_EQ(service.bodies().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ScoreService, MisbehavingServiceTest, testing::ValuesIn(kMisbehaviours),
                         [](const testing::TestParamInfo<Misbehaviour>& info) { return info.param.name; });

}  // namespace
