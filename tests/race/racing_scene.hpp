#pragma once
// The shared race scene set up for the racers and the race phase: a flat,
// frictionless ground with real physics, a car prefab of three body
// variants, three start points, a race screen with the panels, popups and
// controls the phases switch, a hidden tutorial and a runner configured for
// its race set-up. The scene is named by a level key, so the runner selects that
// level (its laps and start arrangement) at wake-up.
//
// The corners map reference pixel (x, y) to world (x / 10 - 24, 0.1, y / 10 -
// 16): ten pixels a metre, at the height of a resting car's centre. The
// start points stand at z = -10, facing +z, at x = -4, 0 and 4. The one
// gate stands off the cars' way.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "game/game_state.hpp"
#include "game/path_point.hpp"
#include "race/draw_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/race_state.hpp"
#include "tests/race/race_test_scene.hpp"
#include "widgets/audio_source_pool.hpp"

namespace racing_test {

// A line point given in reference pixels, with its speed in percent and its lap.
struct LinePoint {
  float x = 0.0f;
  float y = 0.0f;
  int speed = 100;
  int lap = 0;
};

inline std::shared_ptr<Path::Points> Points(const std::vector<LinePoint>& line) {
  auto points = std::make_shared<Path::Points>();
  for (const LinePoint& given : line) {
    PathPoint p;
    p.x = given.x;
    p.y = given.y;
    p.speed = given.speed;
    p.lap = given.lap;
    points->push_back(p);
  }
  return points;
}

// Pixel x 240 is world x 0; pixel y 60 is world z -10, the start points' row.
inline std::vector<LinePoint> StraightLine(int count, float x = 240.0f, int speed = 100) {
  std::vector<LinePoint> line;
  for (int i = 0; i < count; ++i) line.push_back({x, 70.0f + 10.0f * static_cast<float>(i), speed, 0});
  return line;
}

class RacingScene : public race_test::RaceSceneTest {
 protected:
  static constexpr double kStep = 0.02;

  RacingScene() {
    GameState::ResetModes();
    GameState::SetPlayerCount(1);
    race_test::RaceSceneOptions options;
    options.gates = {race_test::Gate("Gate1", {-20, 0.5, 0}, {1, 1, 4})};
    options.frictionlessGround = true;
    options.soundPoolSize = 16;
    options.cornerA = race_test::Position(-24, 0.1f, 16);
    options.cornerB = race_test::Position(24, 0, -16);
    options.startTransforms = {race_test::Position(-4, 0.1f, -10), race_test::Position(0, 0.1f, -10),
                               race_test::Position(4, 0.1f, -10)};
    options.popupFields = {{"displayTime", 100}};
    SeparateStartsLevel().separateStarts = true;
    for (const char* key : {kSharedStarts, kSeparateStarts}) WriteRaceScene(key, options);
  }
  ~RacingScene() override {
    SeparateStartsLevel().separateStarts = false;
    GameState::ResetModes();
    GameState::SetPlayerCount(1);
    GameState::debugPaths = false;
  }

  // Two levels whose scene this is: one where every car starts on start
  // point 1, one where car i starts on start point i (no level of the table
  // starts its cars apart, so the test makes this one do so).
  static constexpr const char* kSharedStarts = "Harbour";
  static constexpr const char* kSeparateStarts = "Lighthouse";
  static LevelData& SeparateStartsLevel() {
    for (LevelData& level : GameState::GetLevels()) {
      if (level.key == kSeparateStarts) return level;
    }
    throw std::logic_error("no level of that key");
  }

  // Loads the level scene of that key for that many players and runs its
  // first frame, in which the runner sets the race up and enters drawing.
  void LoadLevel(const std::string& key, int players) {
    GameState::SetPlayerCount(players);
    Load(key);
    RunFrames(1, kStep);
    RaceState& race = *Runner().raceState;
    race.readyClip = ready.get();
    race.goClip = go.get();
    race.raceMusic = music.get();
    race.finishClip = finish.get();
    race.endClip = end.get();
  }

  // Gives racer i the line, as the drawing phase would.
  void SetLine(int racer, const std::vector<LinePoint>& line) {
    Runner().GetPlayer(racer).GetPath().SetPoints(Points(line));
  }
  // Straight from drawing to the race, as the tutorial goes.
  void EnterRace() { Runner().GoToRace(); }
  void Steps(int count) { RunFrames(count, kStep); }

  static RaceState& Race() { return *Runner().raceState; }
  static PlayerResources& Racer(int i) { return Runner().GetPlayer(i); }

  std::unique_ptr<engine::AudioClip> ready = Clip("ready");
  std::unique_ptr<engine::AudioClip> go = Clip("go");
  std::unique_ptr<engine::AudioClip> music = Clip("music");
  std::unique_ptr<engine::AudioClip> finish = Clip("finish");
  std::unique_ptr<engine::AudioClip> end = Clip("end");
};

}  // namespace racing_test
