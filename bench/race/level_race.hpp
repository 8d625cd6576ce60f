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

// The level loaded up to the end of its first frame, a single player racing
// alone, the line given to the player and the race about to go. Throws
// std::runtime_error when the scene holds no single race runner.
class LevelRace {
 public:
  LevelRace(const LevelData& level, const std::vector<PathPoint>& line);

  void Go();
  // Runs frames until the racer has passed the end of its line; its race
  // time, or none when the race is still going after limit game seconds.
  std::optional<double> RunToEnd(double limit);

 private:
  std::unique_ptr<engine::detail::Engine> engine_;
  GameScreenRunner* runner_ = nullptr;
};

// The player's race time of the line on the level, from the go to the end of
// its line; none when the race has not ended after limit game seconds.
std::optional<double> RaceTime(const LevelData& level, const std::vector<PathPoint>& line, double limit);

}  // namespace bench
