// The menu as the player sees it, rendered offscreen: each panel, reached by taps at the buttons that
// lead to it, shows its buttons' faces where the menu scene puts them, and the level list shows what a
// saved game holds: the lock on the levels of a locked group, the medal on won levels and the best time
// where one is saved. Places, sizes and face pictures are read from the scene itself. The pictures stay
// in the build folder as menu_<panel>.png.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"
#include "game/level_data.hpp"
#include "tests/app/menu_layout.hpp"
#include "tests/support/screen_picture.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using app_test::Area;
using app_test::Colour;
using engine::Vector2;
using testing_support::ScreenPicture;

// The camera shows 15 x 10 units on the 480 x 320 screen, centred on the origin.
constexpr float kPixelsPerUnit = 32.0f;

// Faces are drawn unlit from pictures with a soft shading across them.
constexpr int kColourTolerance = 24;
// A face counts as shown when this share of it, away from its edges, has its picture's colour; its
// caption and the shading take the rest.
constexpr double kShownShare = 0.5;
constexpr double kAbsentShare = 0.05;
// The part of a face that is sampled, so that a neighbour's edge or the blend at its own is left out.
constexpr float kInner = 0.8f;

// The medal's gold, lighter than the tiles' orange and yellower than the white texts.
bool Gold(int r, int g, int b) { return r > 200 && g > 160 && b < 150; }
// Text drawn over a tile, lit or locked: white, or blended with the tile at its edges, but far lighter
// than the tile itself.
bool Ink(int r, int g, int b) { return r + g + b > 500; }

bool Near(int r, int g, int b, const Colour& colour) {
  return std::abs(r - colour[0]) <= kColourTolerance && std::abs(g - colour[1]) <= kColourTolerance &&
         std::abs(b - colour[2]) <= kColourTolerance;
}

const app_test::MenuLayout& Layout() {
  static const app_test::MenuLayout layout;
  return layout;
}

int CountIn(const ScreenPicture& picture, const Area& area, const std::function<bool(int, int, int)>& test) {
  const Vector2 half = area.size * 0.5f;
  return picture.Count(area.centre - half, area.centre + half, test);
}

int CountIn(const ScreenPicture& picture, const Area& area, const Colour& colour) {
  return CountIn(picture, area, [&](int r, int g, int b) { return Near(r, g, b, colour); });
}

// The share of the face's inner part that has its picture's colour.
double FaceShare(const ScreenPicture& picture, const std::string& face) {
  const Area inner = Layout().Place(face).Inner(kInner);
  const int all = CountIn(picture, inner, [](int, int, int) { return true; });
  return static_cast<double>(CountIn(picture, inner, Layout().FaceColour(face))) / all;
}

// What the earlier runs left in the store.
struct SavedGame {
  bool named = false;
  // Won levels and their best times (negative for none saved).
  std::map<int, float> wins;
};

// Group 1 won but for its last level, with best times on two of the wins; one win in group 2, which
// opens; groups 3 and 4 stay locked.
const SavedGame kProgress{true, {{0, 42.25f}, {1, -1.0f}, {2, 75.5f}, {3, -1.0f}, {5, 31.0f}}};

// Written by this process under the keys the game reads, leaving its own level records as they were.
void Prepare(const SavedGame& game, const std::string& file) {
  auto& store = engine::detail::PreferenceStore::Instance();
  const auto levels = GameState::levels;
  ASSERT_TRUE(store.Open(file));
  if (game.named) engine::PlayerPrefs::SetString(std::string(GameState::playerNameKey), "Robin");
  GameState::ResetModes();
  for (const auto& [level, bestTime] : game.wins) {
    LevelData& record = GameState::GetLevel(level);
    GameState::SaveResult(record, 1);
    if (bestTime >= 0.0f) GameState::SaveTime(record, bestTime);
  }
  store.Close();
  GameState::levels = levels;
}

// One panel's picture: the store it starts from, the objects tapped in turn, and the faces it shows.
struct PanelShot {
  std::string panel;
  SavedGame game;
  std::vector<std::string> taps;
  std::vector<std::string> shownFaces;
  // Faces of other panels at places where this one has none.
  std::vector<std::string> absentFaces;
};

void PrintTo(const PanelShot& shot, std::ostream* out) { *out << shot.panel; }

// The first tap comes once the menu has settled, the others half a second apart; the picture is taken
// when the last one's panel (or popup) has come in.
constexpr double kFirstTap = 0.5;
constexpr double kTapGap = 0.5;
constexpr int kSettleFrames = 30;

ScreenPicture Shoot(const PanelShot& shot) {
  const testing_support::TempDir folder;
  Prepare(shot.game, folder.File("prefs.sqlite"));
  std::string script;
  for (std::size_t i = 0; i < shot.taps.size(); ++i) {
    script += Layout().Tap(shot.taps[i], kFirstTap + kTapGap * static_cast<double>(i));
  }
  const int frame =
      static_cast<int>((kFirstTap + kTapGap * static_cast<double>(shot.taps.size())) * 60.0) + kSettleFrames;
  testing_support::ScreenshotRun run;
  run.frame = frame;
  run.file = testing_support::BuildPath("menu_" + shot.panel + ".png").string();
  run.scale = 1;
  run.prefs = folder.File("prefs.sqlite");
  run.script = script;
  return testing_support::Screenshot(run);
}

const std::vector<PanelShot> kPanels = {
    {"main",
     {},
     {},
     {"onePlayerFace", "twoPlayersFace", "threePlayersFace", "nameButtonFace", "extrasButtonFace"},
     {"levelsBackFace", "level0Face"}},
    // A first run asks for the name before the level list, with the way back greyed.
    {"name",
     {},
     {"onePlayer"},
     {"nameBackOverlayFace"},
     {"twoPlayersFace", "threePlayersFace", "extrasButtonFace"}},
    // A won level asks how to race it.
    {"mode",
     kProgress,
     {"onePlayer", "level0"},
     {"builtinLineRaceFace", "plainRaceFace", "localBestRaceFace", "onlineBestRaceFace", "modeBackFace"},
     {"levelsBackFace"}},
    {"extra",
     {true, {}},
     {"extrasButton"},
     {"flagOptionFace", "resetButtonFace", "extraBackFace"},
     {"twoPlayersFace", "threePlayersFace"}},
    {"reset",
     {true, {}},
     {"extrasButton", "resetButton"},
     {"confirmResetFace", "keepProgressFace", "flagOptionFace", "extraBackFace"},
     {}},
};

class MenuScreenshot : public ::testing::TestWithParam<PanelShot> {};

TEST_P(MenuScreenshot, ShowsThePanelsButtonsWhereTheSceneHasThem) {
  const PanelShot& shot = GetParam();
  const ScreenPicture picture = Shoot(shot);
  for (const std::string& face : shot.shownFaces) EXPECT_GT(FaceShare(picture, face), kShownShare) << face;
  for (const std::string& face : shot.absentFaces) EXPECT_LT(FaceShare(picture, face), kAbsentShare) << face;
}

INSTANTIATE_TEST_SUITE_P(Panels, MenuScreenshot, ::testing::ValuesIn(kPanels),
                         [](const ::testing::TestParamInfo<PanelShot>& info) { return info.param.panel; });

// A best time's digits, right-aligned at its label's place, with room above and below its text.
Area TimeDigits(int level) {
  const Area label = Layout().Place("level" + std::to_string(level) + "Time");
  const Vector2 size(1.2f * kPixelsPerUnit, 0.4f * kPixelsPerUnit);
  return {label.centre - Vector2(size.x / 2, 0.0f), size};
}

TEST(MenuLevelList, ShowsLocksMedalsAndBestTimesFromTheSavedGame) {
  const ScreenPicture picture = Shoot({"levels", kProgress, {"onePlayer"}, {}, {}});
  EXPECT_GT(FaceShare(picture, "levelsBackFace"), kShownShare);
  for (int level = 0; level < GameState::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "level" + std::to_string(level);
    const bool locked = level >= 2 * GameState::levelsPerGroup;
    const auto win = kProgress.wins.find(level);
    const bool won = win != kProgress.wins.end();
    const bool timed = won && win->second >= 0.0f;
    // The lock's grey face covers the tile, its picture on the right.
    EXPECT_GT(FaceShare(picture, locked ? name + "LockFace" : name + "Face"), kShownShare);
    EXPECT_LT(FaceShare(picture, locked ? name + "Face" : name + "LockFace"), kAbsentShare);
    if (locked) {
      const Area icon = Layout().Place(name + "LockIcon").Inner(0.5f);
      EXPECT_GT(CountIn(picture, icon, Layout().FaceColour(name + "LockIcon")), 20) << "the lock's body";
    }
    const int gold = CountIn(picture, Layout().Place(name + "Medal").Inner(kInner), Gold);
    if (won) {
      EXPECT_GT(gold, 50) << "the medal";
    } else {
      EXPECT_EQ(gold, 0) << "no medal";
    }
    const int ink = CountIn(picture, TimeDigits(level), Ink);
    if (timed) {
      EXPECT_GT(ink, 8) << "the best time";
    } else {
      EXPECT_EQ(ink, 0) << "no best time";
    }
  }
}

// Whether the screen's pixel at pointer pixel (x, y) shows anything over the background, which is the
// clear colour exactly where nothing is drawn.
bool Drawn(const ScreenPicture& picture, float x, float y) {
  constexpr int kTolerance = 3;
  static const Colour background = Layout().ClearColour();
  const Colour pixel = picture.Pixel(picture.PictureX(x), picture.PictureY(y));
  return std::abs(pixel[0] - background[0]) > kTolerance || std::abs(pixel[1] - background[1]) > kTolerance ||
         std::abs(pixel[2] - background[2]) > kTolerance;
}

// A stretch of the screen along one of its columns, in pointer pixels.
struct Stretch {
  float low;
  float high;
};

// The stretches of the pixel column at x, from `low` up to `high`, that show something.
std::vector<Stretch> DrawnRuns(const ScreenPicture& picture, float x, float low, float high) {
  std::vector<Stretch> runs;
  bool inRun = false;
  for (float y = std::floor(low); y < high; y += 1.0f) {
    const bool drawn = Drawn(picture, x, y);
    if (drawn && !inRun) runs.push_back({y, y + 1.0f});
    if (drawn) runs.back().high = y + 1.0f;
    inRun = drawn;
  }
  return runs;
}

// The list's tiles fill the area from the top row's place to the bottom row's in every group's column,
// leaving no gap a tile could stand in (also where several players leave the first level out), and
// nothing but the tiles shows there: the backdrop stays out of the list.
class MenuLevelListShot : public ::testing::TestWithParam<int> {};

TEST_P(MenuLevelListShot, TheTilesFillTheListAndNothingElseShowsAmongThem) {
  const int players = GetParam();
  const std::string countButtons[] = {"onePlayer", "twoPlayers", "threePlayers"};
  const ScreenPicture picture =
      Shoot({"levels_" + std::to_string(players) + "p", kProgress, {countButtons[players - 1]}, {}, {}});
  const int groups = GameState::kLevelCount / GameState::levelsPerGroup;
  const auto tile = [](int level) { return Layout().Place("level" + std::to_string(level) + "Face"); };
  const float tileHeight = tile(0).size.y;
  const float top = tile(0).centre.y + tileHeight / 2;
  const float bottom = tile(GameState::levelsPerGroup - 1).centre.y - tileHeight / 2;
  // A face's soft edge blends into the background over a pixel or two.
  constexpr float kEdge = 2.0f;

  std::vector<Area> tiles;
  for (int group = 0; group < groups; ++group) {
    SCOPED_TRACE("group " + std::to_string(group + 1));
    const Area column = tile(group * GameState::levelsPerGroup);
    const std::vector<Stretch> runs =
        DrawnRuns(picture, column.centre.x, bottom - 2 * kEdge, top + 2 * kEdge);
    const bool firstLevelHidden = group == 0 && players > 1;
    const int buttons = GameState::levelsPerGroup - (firstLevelHidden ? 1 : 0);
    ASSERT_EQ(runs.size(), static_cast<std::size_t>(buttons));
    EXPECT_NEAR(runs.back().high, top, kEdge) << "the column starts at the top row";
    EXPECT_NEAR(runs.front().low, bottom, kEdge) << "and ends at the bottom row";
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_NEAR(runs[i].high - runs[i].low, tileHeight, kEdge) << "a tile, and nothing over it";
      if (i > 0) {
        EXPECT_LT(runs[i].low - runs[i - 1].high, tileHeight) << "a hole";
      }
      const Vector2 centre(column.centre.x, (runs[i].low + runs[i].high) / 2);
      const Vector2 size(column.size.x + 2 * kEdge, runs[i].high - runs[i].low + 2 * kEdge);
      tiles.push_back({centre, size});
    }
  }
  const float left = tile(0).centre.x - tile(0).size.x / 2;
  const float right = tile((groups - 1) * GameState::levelsPerGroup).centre.x + tile(0).size.x / 2;
  int stray = 0;
  for (float y = std::floor(bottom); y < top; y += 1.0f) {
    for (float x = std::floor(left); x < right; x += 1.0f) {
      const auto holds = [&](const Area& area) {
        return std::abs(x + 0.5f - area.centre.x) < area.size.x / 2 &&
               std::abs(y + 0.5f - area.centre.y) < area.size.y / 2;
      };
      if (std::none_of(tiles.begin(), tiles.end(), holds) && Drawn(picture, x, y)) ++stray;
    }
  }
  EXPECT_EQ(stray, 0) << "pixels among the tiles that belong to none";
}

INSTANTIATE_TEST_SUITE_P(Players, MenuLevelListShot, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param);
                         });

}  // namespace
