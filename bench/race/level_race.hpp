#pragma once
// A level of the level table, read from the game's data archive as the game
// reads it, loaded in a fresh headless engine of its own, for the benchmarks
// that race its lines. The archive is unpacked once and lent to every engine:
// unpacking it costs more than a level's load.

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/engine.hpp"
#include "game/level_data.hpp"
#include "game/path_point.hpp"

class GameScreenRunner;

namespace bench {

// Registers the engine's and the game's types and mutes the sound, as the
// headless game does. Once per program, before the first engine.
void SetUpHeadlessGame();

// A headless engine on the archive, as the headless game starts one. Throws
// DataError when the archive does not open.
std::unique_ptr<engine::detail::Engine> StartEngine();

// The run settings of a single player starting the level from the menu.
void StartLevel(const LevelData& level);

// Who races the player's line.
struct RaceSetting {
  // The course's own line races against it, as on a level not yet won.
  bool builtinOpponent = false;
  // Game seconds from the scene's first frame to the go: the drawing takes a
  // while in the game, and a race goes a little differently when it starts
  // later.
  double goAfter = 0.0;
};

// The level loaded up to the end of its first frame, a single player, the
// line given to the player and the race about to go. Throws
// std::runtime_error when the scene holds no single race runner.
class LevelRace {
 public:
  LevelRace(const LevelData& level, const std::vector<PathPoint>& line, const RaceSetting& setting = {});

  void Go();
  // Runs frames until the player has passed the end of its line; its race
  // time, or none when the race is still going after limit game seconds.
  std::optional<double> RunToEnd(double limit);
  // Then until the opponent has too; its race time, or none as above.
  std::optional<double> RunOpponentToEnd(double limit);

 private:
  std::optional<double> RunRacerToEnd(int index, double limit);

  std::unique_ptr<engine::detail::Engine> engine_;
  GameScreenRunner* runner_ = nullptr;
  double go_ = 0.0;
};

// The race times of the player's line and, with the built-in opponent, of
// the opponent in the same race; none for a racer whose race has not ended
// after limit game seconds from the go.
struct RaceTimes {
  std::optional<double> player;
  std::optional<double> opponent;
};
RaceTimes Race(const LevelData& level, const std::vector<PathPoint>& line, const RaceSetting& setting,
               double limit);

}  // namespace bench
