/*
 * Races a drawn line through one level in a headless engine and reports the race times in game
 * seconds. Constructing a LevelRace sets the global game state, starts an engine, loads the scene
 * and hands the line to player 0. Go then starts the race, and the RunToEnd calls step frames of
 * 1/60 s until a racer is done or the limit passes. Race does all of this in one call.
 */
#include "bench/race/level_race.hpp"

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/setting_table.hpp"
#include "engine/core/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/data/data_source.hpp"
#include "engine/gui/gui_world.hpp"
#include "engine/scene/engine_types.hpp"
#include "engine/scene/object.hpp"
#include "game/game_state.hpp"
#include "game/game_types.hpp"
#include "online/online_types.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "race/race_types.hpp"
#include "widgets/widget_types.hpp"

namespace bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;

const engine::DataSource& Archive() {
  // Opened on the first call and kept for the rest of the program; if opening throws, the next
  // call tries again.
  static const std::unique_ptr<engine::DataSource> archive =
      engine::DataSource::OpenArchive(SLIPMARK_DATA_ARCHIVE);
  return *archive;
}

// The one archive, borrowed by an engine that it outlives.
class LentData final : public engine::DataSource {
 public:
  explicit LentData(const engine::DataSource& data) : data_(data) {}
  std::optional<std::string> Read(std::string_view path) const override { return data_.Read(path); }
  bool Exists(std::string_view path) const override { return data_.Exists(path); }
  std::vector<std::string> List(std::string_view folder) const override { return data_.List(folder); }
  std::string Describe() const override { return data_.Describe(); }

 private:
  const engine::DataSource& data_;
};

}  // namespace

void SetUpHeadlessGame() {
  engine::RegisterEngineTypes();
  RegisterWidgetTypes();
  RegisterGameTypes();
  RegisterOnlineTypes();
  RegisterRaceTypes();
  engine::Settings::Set(engine::SettingTable::mute, "1");
}

std::unique_ptr<engine::detail::Engine> StartEngine() {
  // The engine takes ownership of its data source, so it gets a wrapper to destroy, and the
  // archive stays open for the next engine.
  auto engine = std::make_unique<engine::detail::Engine>(std::make_unique<LentData>(Archive()));
  engine->GetSubsystem<engine::detail::GuiWorld>();
  return engine;
}

void StartLevel(const LevelData& level) {
  GameState::ResetModes();
  GameState::SetSinglePlayer();
  GameState::SelectLevel(level);
}

LevelRace::LevelRace(const LevelData& level, const std::vector<PathPoint>& line, const RaceSetting& setting) {
  StartLevel(level);
  if (setting.builtinOpponent) GameState::SetRaceBuiltinLine();
  engine_ = StartEngine();
  engine_->LoadScene(level.key);
  // One frame runs even when goAfter is 0; the loop then adds frames until the clock reaches
  // goAfter.
  engine_->RunFrame(kFrame);
  while (engine::Time::timeAsDouble() < setting.goAfter) engine_->RunFrame(kFrame);
  const std::vector<GameScreenRunner*> runners = engine::Object::FindObjectsOfType<GameScreenRunner>();
  if (runners.size() != 1) throw std::runtime_error("the scene holds no single race runner");
  runner_ = runners.front();
  runner_->GetPlayer(0).GetPath().SetPoints(std::make_shared<Path::Points>(line));
}

void LevelRace::Go() {
  runner_->GoToRace();
  runner_->OnGoPressed();
  // No frame runs between the go and this reading, so every limit counts from the go itself.
  go_ = engine::Time::timeAsDouble();
}

std::optional<double> LevelRace::RunToEnd(double limit) { return RunRacerToEnd(0, limit); }

std::optional<double> LevelRace::RunOpponentToEnd(double limit) { return RunRacerToEnd(1, limit); }

std::optional<double> LevelRace::RunRacerToEnd(int index, double limit) {
  PlayerResources& racer = runner_->GetPlayer(index);
  while (racer.IsRacing()) {
    // Checked before each frame and strictly: with a limit of 60, a frame still runs at exactly 60
    // s, and a racer finishing in it gets its time.
    if (engine::Time::timeAsDouble() - go_ > limit) return std::nullopt;
    engine_->RunFrame(kFrame);
  }
  return racer.GetRaceTime();
}

RaceTimes Race(const LevelData& level, const std::vector<PathPoint>& line, const RaceSetting& setting,
               double limit) {
  LevelRace race(level, line, setting);
  race.Go();
  RaceTimes times{race.RunToEnd(limit), std::nullopt};
  // The limit still counts from the go: with 60 and a player done at 40, the opponent has 20 s
  // left.
  if (setting.builtinOpponent) times.opponent = race.RunOpponentToEnd(limit);
  return times;
}

}  // namespace bench
