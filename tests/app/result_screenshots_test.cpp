// The results as a player reads them, rendered offscreen by the program at scales 1 and 2 from races
// played through the menu: a first win over the course's line, a win over it on a level won before, a loss
// to it, and three players. On every shot each ranking line's picture names its racer, a single player's
// result says in words whether the race was won, the ranking's rows and the best times' rows stand in two
// columns apart at the same heights, and the times and the verdict stand out from what is behind them.
// Places, texts and pictures are read from the race screen's prefab. Each race is played in this process
// first, which gives its input script, when its results show and its ranking; one test a race, so that
// each race is played and shot once. The pictures stay in the build folder as
// results_<race>_<scale>.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/settings.hpp"
#include "engine/math/vector2.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"
#include "race/finish_state.hpp"
#include "race/player_resources.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/hiscore_list_sort_order.hpp"
#include "tests/app/menu_play.hpp"
#include "tests/app/race_screen_layout.hpp"
#include "tests/online/score_service_stub.hpp"
#include "tests/support/screen_picture.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using app_test::Rgb;
using engine::Vector2;
using testing_support::ScreenPicture;

constexpr double kLeastContrast = 4.5;
constexpr float kPixelsPerUnit = 32.0f;
// The results have settled this long after they came.
constexpr int kSettleFrames = 30;
// A level won before keeps its win's time in its list.
constexpr float kEarlierWinTime = 27.5f;

enum class Verdict { kFirstWin, kWin, kLoss, kNone };

struct ResultRace {
  std::string name;
  std::string countButton;
  int level;
  bool wonBefore;
  // The button of the won level's choice of race (null: the level starts at once).
  const char* modeButton;
  double pace;
  Verdict verdict;
};

void PrintTo(const ResultRace& race, std::ostream* out) { *out << race.name; }

const std::vector<ResultRace> kRaces = {
    {"first_win", "onePlayer", 2, false, nullptr, 200, Verdict::kFirstWin},
    {"win_again", "onePlayer", 2, true, "builtinLineRace", 200, Verdict::kWin},
    {"loss", "onePlayer", 2, false, nullptr, 90, Verdict::kLoss},
    {"three_players", "threePlayers", 3, false, nullptr, 200, Verdict::kNone},
};

// What the race in this process showed: its script and the frame its results have settled by, the picture
// that names the racer of each ranking line in ranking order, the ranking line of player 0 and how many
// best times the list holds.
struct PlayedRace {
  std::string script;
  int frame = 0;
  std::vector<std::string> names;
  int ownLine = 0;
  int bestTimes = 0;
};

const app_test::RaceScreenLayout& Layout() {
  static const app_test::RaceScreenLayout layout;
  return layout;
}

// Written by this process under the keys the game reads, in the store that is open.
void Prepare(const ResultRace& race) {
  engine::PlayerPrefs::SetString(std::string(GameState::playerNameKey), "Robin");
  GameState::ResetModes();
  if (!race.wonBefore) return;
  LevelData& level = GameState::GetLevel(race.level);
  GameState::SaveResult(level, 1);
  HiscoreList list(level.key);
  list.Insert(std::make_unique<HiscoreEntry>("", kEarlierWinTime, 0, ""), HiscoreListSortOrder::Ascending,
              FinishState::maxEntries);
  list.Save();
}

PlayedRace Play(const ResultRace& race) {
  auto& store = engine::detail::PreferenceStore::Instance();
  store.Reset();
  Prepare(race);
  app_test::MenuPlay play;
  play.Tap(race.countButton);
  play.Tap("level" + std::to_string(race.level));
  if (race.modeButton != nullptr) play.Tap(race.modeButton);
  if (!play.Race(race.pace)) throw std::runtime_error(race.name + ": " + play.reason());
  PlayedRace played;
  played.script = play.script();
  played.frame = static_cast<int>(play.now() * 60.0) + kSettleFrames;
  const std::vector<PlayerResources*> order = play.Runner().PlayersByTime();
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int index = order[i]->GetIndex();
    if (index == 0) played.ownLine = static_cast<int>(i);
    // The course's line is the single player's opponent here.
    if (race.countButton != "onePlayer") {
      played.names.push_back("textures/race/racer_player" + std::to_string(index + 1) + ".png");
    } else {
      played.names.push_back(index == 0 ? "textures/race/racer_you.png" : "textures/race/racer_course.png");
    }
  }
  played.bestTimes = play.Runner().finishState->GetHiscoreList().Count();
  store.Reset();
  const bool won = played.ownLine == 0;
  if (race.verdict != Verdict::kNone && won != (race.verdict != Verdict::kLoss)) {
    throw std::runtime_error(race.name + ": the race did not end as the case needs");
  }
  return played;
}

std::string PicturePath(const ResultRace& race, int scale) {
  return testing_support::BuildPath("results_" + race.name + "_" + std::to_string(scale) + ".png").string();
}

// The program plays the script from the prepared store and leaves the frame as a picture.
ScreenPicture Shoot(const ResultRace& race, const PlayedRace& played, int scale) {
  const testing_support::TempDir folder;
  auto& store = engine::detail::PreferenceStore::Instance();
  if (!store.Open(folder.File("prefs.sqlite"))) throw std::runtime_error("the store does not open");
  Prepare(race);
  store.Close();
  testing_support::ScreenshotRun run;
  run.frame = played.frame;
  run.file = PicturePath(race, scale);
  run.scale = scale;
  run.prefs = folder.File("prefs.sqlite");
  run.script = played.script;
  run.more = {"--set", "server=" + engine::Settings::Get(engine::SettingTable::server)};
  return testing_support::Screenshot(run);
}

// The picture pixels of a rectangle of pointer pixels: x0 to x1 and y0 to y1, the ends not included.
struct PixelBox {
  int x0, y0, x1, y1;
};

PixelBox Box(const ScreenPicture& picture, const app_test::ScreenRect& rect) {
  const Vector2 half = rect.size * 0.5f;
  return {picture.PictureX(rect.centre.x - half.x), picture.PictureY(rect.centre.y - half.y),
          picture.PictureX(rect.centre.x + half.x), picture.PictureY(rect.centre.y + half.y)};
}

Rgb At(const ScreenPicture& picture, int x, int y) {
  const std::array<int, 3> p = picture.Pixel(x, y);
  return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

double Distance(const Rgb& a, const Rgb& b) {
  return std::fabs(a.red - b.red) + std::fabs(a.green - b.green) + std::fabs(a.blue - b.blue);
}

// The colour of the lists' row backing, where nothing covers it.
const Rgb& BackingColour() {
  static const Rgb colour = Layout().LoadPicture(Layout().PictureFile("singleLine1Backing")).At(0.5, 0.5);
  return colour;
}

// Pixels far from the row backing's colour: text, or a flag's picture.
bool Ink(const Rgb& colour) { return Distance(colour, BackingColour()) > 120; }
// White or nearly so, as the texts on the panel are.
bool White(const Rgb& colour) { return colour.red > 200 && colour.green > 200 && colour.blue > 200; }

// The objects of the ranking's lines and of the best times' lines that show.
struct ResultIds {
  std::vector<std::string> ranking;
  std::vector<std::string> bestTimes;
};

ResultIds Ids(const ResultRace& race, std::size_t racers, int bestTimes) {
  ResultIds ids;
  const std::string prefix = race.countButton == "onePlayer" ? "singleLine" : "multiLine";
  for (std::size_t n = 1; n <= racers; ++n) ids.ranking.push_back(prefix + std::to_string(n));
  if (race.countButton == "onePlayer") {
    for (int n = 1; n <= bestTimes; ++n) ids.bestTimes.push_back("hiscoreLine" + std::to_string(n));
  }
  return ids;
}

// A flag compared cell by cell: the mean colour of each cell of a grid over it, which leaves out how
// the renderer filters and rounds the picture at any scale.
constexpr int kCellsAcross = 24;
constexpr int kCellsUp = 6;
// The picture a flag shows is the one it is closest to, and every other is this much further. The
// players' pictures share their word; at scale 1 the renderer thins the letters.
constexpr double kPictureMargin = 1.2;

// How far the shot's flag differs from a racer's picture laid over the row backing: the mean over the
// cells of the difference of their mean colours.
double PictureDifference(const ScreenPicture& shot, const std::string& flag, const std::string& file) {
  const app_test::Picture& picture = Layout().LoadPicture(file);
  const PixelBox box = Box(shot, Layout().Place(flag));
  double difference = 0.0;
  for (int j = 0; j < kCellsUp; ++j) {
    for (int i = 0; i < kCellsAcross; ++i) {
      const int x0 = box.x0 + (box.x1 - box.x0) * i / kCellsAcross;
      const int x1 = box.x0 + (box.x1 - box.x0) * (i + 1) / kCellsAcross;
      const int y0 = box.y0 + (box.y1 - box.y0) * j / kCellsUp;
      const int y1 = box.y0 + (box.y1 - box.y0) * (j + 1) / kCellsUp;
      Rgb seen;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const Rgb pixel = At(shot, x, y);
          seen.red += pixel.red;
          seen.green += pixel.green;
          seen.blue += pixel.blue;
        }
      }
      const double pixels = static_cast<double>((x1 - x0) * (y1 - y0));
      seen = {seen.red / pixels, seen.green / pixels, seen.blue / pixels};
      const Rgb drawn = picture.Over(static_cast<double>(x0 - box.x0) / (box.x1 - box.x0),
                                     static_cast<double>(y0 - box.y0) / (box.y1 - box.y0),
                                     static_cast<double>(x1 - box.x0) / (box.x1 - box.x0),
                                     static_cast<double>(y1 - box.y0) / (box.y1 - box.y0), BackingColour());
      difference += Distance(seen, drawn);
    }
  }
  return difference / (kCellsAcross * kCellsUp);
}

// The rows and columns a text's ink takes within a box: lowest and highest of each; empty when none.
struct InkExtent {
  int bottom = std::numeric_limits<int>::max();
  int top = -1;
  int left = std::numeric_limits<int>::max();
  int right = -1;
  bool empty() const { return top < 0; }
};

template <class Test>
InkExtent Extent(const ScreenPicture& shot, const PixelBox& box, Test isInk) {
  InkExtent extent;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      if (!isInk(At(shot, x, y))) continue;
      extent.bottom = std::min(extent.bottom, y);
      extent.top = std::max(extent.top, y);
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
    }
  }
  return extent;
}

// The part of a list line right of its flag (or all of it), inset from the backing's rounded ends.
app_test::ScreenRect TextArea(const std::string& line) {
  const app_test::ScreenRect backing = Layout().Place(line + "Backing");
  float left = backing.centre.x - backing.size.x / 2 + 4;
  const std::string flag = line + "Flag";
  if (Layout().Has(flag)) {
    const app_test::ScreenRect place = Layout().Place(flag);
    left = place.centre.x + place.size.x / 2 + 2;
  }
  const float right = backing.centre.x + backing.size.x / 2 - 4;
  return {{(left + right) / 2, backing.centre.y}, {right - left, backing.size.y - 4}};
}

// The highest contrast of a pixel of the box with the colour.
double BestContrast(const ScreenPicture& shot, const PixelBox& box, const Rgb& behind) {
  double best = 0.0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) best = std::max(best, app_test::Contrast(At(shot, x, y), behind));
  }
  return best;
}

// One race, played and shot at both scales before the test looks at it.
class ResultScreenshot : public ::testing::TestWithParam<ResultRace> {
 protected:
  void SetUp() override {
    engine::Settings::Set("server", server_);
    played_ = Play(GetParam());
    for (const int scale : {1, 2}) shots_.push_back(Shoot(GetParam(), played_, scale));
    ids_ = Ids(GetParam(), played_.names.size(), played_.bestTimes);
  }
  void TearDown() override {
    engine::Settings::Clear();
    engine::detail::PreferenceStore::Instance().Reset();
  }

  void ExpectEachRankingLinesPictureNamesItsRacer(const ScreenPicture& shot) const;
  void ExpectTheVerdictInWords(const ScreenPicture& shot) const;
  void ExpectTheColumnsApartWithTheirRowsAligned(const ScreenPicture& shot) const;
  void ExpectTheTimesAndTheVerdictToStandOut(const ScreenPicture& shot) const;

  // Keeps this process's play off the terminal.
  engine::detail::LogCapture quiet_;
  // Nothing answers there, in this process and in the program.
  const std::string server_ =
      "http://127.0.0.1:" + std::to_string(scores_test::UnusedLoopbackPort()) + "/scores";
  PlayedRace played_;
  ResultIds ids_;
  // At scales 1 and 2.
  std::vector<ScreenPicture> shots_;
};

// Told apart from every picture a flag can show.
void ResultScreenshot::ExpectEachRankingLinesPictureNamesItsRacer(const ScreenPicture& shot) const {
  std::vector<std::string> candidates = Layout().SwitchPictureFiles("singleLine1Flag");
  const std::vector<std::string> players = Layout().SwitchPictureFiles("multiLine1Flag");
  candidates.insert(candidates.end(), players.begin(), players.end());
  for (std::size_t i = 0; i < ids_.ranking.size(); ++i) {
    SCOPED_TRACE("ranking line " + std::to_string(i + 1));
    const std::string flag = ids_.ranking[i] + "Flag";
    const std::string& expected = played_.names[i];
    const double own = PictureDifference(shot, flag, expected);
    for (const std::string& other : candidates) {
      if (other == expected) continue;
      EXPECT_LT(own * kPictureMargin, PictureDifference(shot, flag, other))
          << expected << " is not told from " << other;
    }
  }
}

void ResultScreenshot::ExpectTheVerdictInWords(const ScreenPicture& shot) const {
  const Verdict verdict = GetParam().verdict;
  // The two verdicts stand in one place, each as wide as its words.
  const app_test::ScreenRect place = Layout().Place("winVerdict");
  const app_test::ScreenRect band{{place.centre.x + 4 * kPixelsPerUnit, place.centre.y},
                                  {8 * kPixelsPerUnit, 0.6f * kPixelsPerUnit}};
  const InkExtent ink = Extent(shot, Box(shot, band), White);
  if (verdict == Verdict::kNone) {
    EXPECT_TRUE(ink.empty()) << "no verdict for several players";
    return;
  }
  ASSERT_FALSE(ink.empty()) << "no words";
  const float width = static_cast<float>(ink.right - ink.left + 1) / shot.scale();
  const float said =
      static_cast<float>(Layout().TextWidth(verdict == Verdict::kLoss ? "lossVerdict" : "winVerdict"));
  const float other =
      static_cast<float>(Layout().TextWidth(verdict == Verdict::kLoss ? "winVerdict" : "lossVerdict"));
  EXPECT_NEAR(width, said, 0.1f * said);
  EXPECT_GT(std::fabs(width - other), 0.3f * other);
  // A first win says so too.
  const app_test::ScreenRect firstWin = Layout().Place("firstWinText");
  const app_test::ScreenRect firstWinBand{{firstWin.centre.x + 3 * kPixelsPerUnit, firstWin.centre.y},
                                          {6 * kPixelsPerUnit, 0.4f * kPixelsPerUnit}};
  EXPECT_EQ(Extent(shot, Box(shot, firstWinBand), White).empty(), verdict != Verdict::kFirstWin);
}

void ResultScreenshot::ExpectTheColumnsApartWithTheirRowsAligned(const ScreenPicture& shot) const {
  const std::size_t rows = std::min(ids_.ranking.size(), ids_.bestTimes.size());
  ASSERT_GE(rows, 1u);
  for (std::size_t i = 0; i < rows; ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const InkExtent ranked = Extent(shot, Box(shot, TextArea(ids_.ranking[i])), Ink);
    const InkExtent best = Extent(shot, Box(shot, TextArea(ids_.bestTimes[i])), Ink);
    ASSERT_FALSE(ranked.empty());
    ASSERT_FALSE(best.empty());
    // The times' digits stand on one baseline and reach one height.
    EXPECT_NEAR(ranked.bottom, best.bottom, 1);
    EXPECT_NEAR(ranked.top, best.top, 1);
    // Along the row's middle: the ranking's backing, a gap of the panel at least a unit wide, the best
    // time's backing.
    const int y = (ranked.bottom + ranked.top) / 2;
    const app_test::ScreenRect left = Layout().Place(ids_.ranking[i] + "Backing");
    const app_test::ScreenRect right = Layout().Place(ids_.bestTimes[i] + "Backing");
    const int gapStart = shot.PictureX(left.centre.x + left.size.x / 2) + 1;
    const int gapEnd = shot.PictureX(right.centre.x - right.size.x / 2) - 1;
    EXPECT_GE(gapEnd - gapStart, static_cast<int>(kPixelsPerUnit * shot.scale()));
    for (int x = gapStart; x < gapEnd; ++x) {
      EXPECT_GT(Distance(At(shot, x, y), BackingColour()), 30) << "the gap is not the panel at x " << x;
    }
    EXPECT_LT(ranked.right, gapStart);
    EXPECT_GT(best.left, gapEnd);
  }
}

void ResultScreenshot::ExpectTheTimesAndTheVerdictToStandOut(const ScreenPicture& shot) const {
  std::vector<std::string> lines = ids_.ranking;
  lines.insert(lines.end(), ids_.bestTimes.begin(), ids_.bestTimes.end());
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    const PixelBox box = Box(shot, TextArea(line));
    // The backing at the row's right end, which no time reaches.
    const Rgb behind = At(shot, box.x1, (box.y0 + box.y1) / 2);
    EXPECT_GE(BestContrast(shot, box, behind), kLeastContrast);
  }
  // The player's own line is marked in red.
  const PixelBox own = Box(shot, TextArea(ids_.ranking.at(static_cast<std::size_t>(played_.ownLine))));
  const InkExtent red =
      Extent(shot, own, [](const Rgb& c) { return c.red > 200 && c.green < 60 && c.blue < 60; });
  EXPECT_FALSE(red.empty()) << "the own line is not red";
  if (GetParam().verdict == Verdict::kNone) return;
  const std::string verdict = GetParam().verdict == Verdict::kLoss ? "lossVerdict" : "winVerdict";
  const app_test::ScreenRect place = Layout().Place(verdict);
  const float width = static_cast<float>(Layout().TextWidth(verdict));
  const PixelBox words =
      Box(shot, {{place.centre.x + width / 2, place.centre.y}, {width, 0.5f * kPixelsPerUnit}});
  const Rgb panel = At(shot, shot.PictureX(place.centre.x + width + 8), shot.PictureY(place.centre.y));
  EXPECT_GE(BestContrast(shot, words, panel), kLeastContrast);
}

// The contrast is measured at scale 2, where the glyphs' strokes are wide enough to reach their colour.
TEST_P(ResultScreenshot, NamesEachRacerSaysTheVerdictAlignsTheColumnsAndReadsClearly) {
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const ScreenPicture& shot = shots_[static_cast<std::size_t>(scale - 1)];
    ExpectEachRankingLinesPictureNamesItsRacer(shot);
    ExpectTheVerdictInWords(shot);
    // Several players have no best times.
    if (!ids_.bestTimes.empty()) ExpectTheColumnsApartWithTheirRowsAligned(shot);
    if (scale == 2) ExpectTheTimesAndTheVerdictToStandOut(shot);
  }
}

INSTANTIATE_TEST_SUITE_P(Races, ResultScreenshot, ::testing::ValuesIn(kRaces),
                         [](const ::testing::TestParamInfo<ResultRace>& info) { return info.param.name; });

}  // namespace
