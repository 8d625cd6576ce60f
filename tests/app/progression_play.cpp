/*
 * Plays a fixed series of races in this process through the menu's own buttons, and keeps the
 * input script of each so that the program can replay it. The order matters, since later runs
 * build on the data saved by earlier ones: the first run types the name, and a level is raced
 * against its own best only after it was won. The other functions turn a run into a command line,
 * start the program with it, and read a preference file back as comparable text rows or as a list
 * of faults.
 */
#include "tests/app/progression_play.hpp"

#include <bit>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "engine/core/settings.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"
#include "race/game_screen_runner.hpp"
#include "race/path.hpp"
#include "race/player_resources.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/temp_dir.hpp"

namespace app_test {
namespace {

// After the last tap, long enough for the menu to have loaded and settled.
constexpr double kSettle = 0.5;

struct Plan {
  std::string name;
  std::string countButton;
  int level;
  int players;
  const char* modeButton;  // null: the level starts at once
  double pace = kProgressionPace;
};

// The level raced again against the own best line.
constexpr int kOwnBestLevel = 1;

// The single-player wins come first, one for each level from 0 up; the three runs after them
// return to levels 1, 2 and 3, which are won by then.
std::vector<Plan> Plans() {
  std::vector<Plan> plans;
  for (int level = 0; level < GameState::kLevelCount; ++level) {
    plans.push_back({"win" + std::to_string(level), "onePlayer", level, 1, nullptr,
                     level == kOwnBestLevel ? kOwnBestPace : kProgressionPace});
  }
  // Level 1 was won above at kOwnBestPace and is raced here at the default pace. Being won, it
  // asks for a mode, so this plan names a button.
  plans.push_back({"ownBest", "onePlayer", kOwnBestLevel, 1, "localBestRace"});
  plans.push_back({"twoPlayers", "twoPlayers", 2, 2, nullptr});
  plans.push_back({"threePlayers", "threePlayers", 3, 3, nullptr});
  return plans;
}

// Throws with the plan's name at the first step that goes wrong, so a run that is returned went
// from the menu through the race and back.
ProgressionRun Play(const Plan& plan, bool firstRun, const ProgressionWatch& watch, std::size_t index) {
  const auto fail = [&plan](const std::string& why) { throw std::runtime_error(plan.name + ": " + why); };
  MenuPlay play;
  if (watch.afterFrame) play.SetAfterFrame([&watch, &play, index] { watch.afterFrame(index, play); });
  play.Tap(plan.countButton);
  if (firstRun) {
    play.Tap("nameField");
    play.Type(kProgressionName);
  }
  play.Tap("level" + std::to_string(plan.level));
  if (plan.modeButton != nullptr) play.Tap(plan.modeButton);
  const LevelData& level = GameState::GetLevel(plan.level);
  if (play.scene() != level.key) fail("the menu did not start " + level.key + ", in " + play.scene());
  // A single player gets an opponent, so 1 player makes 2 racers, while 2 or 3 players race among
  // themselves.
  const std::size_t racers = static_cast<std::size_t>(plan.players) + (plan.players == 1 ? 1 : 0);
  if (play.Runner().GetPlayers().size() != racers) fail("not the racers of the mode");
  if (!play.Race(plan.pace)) fail(play.reason());
  ProgressionRun run;
  run.name = plan.name;
  run.level = plan.level;
  run.players = plan.players;
  if (plan.players == 1) {
    run.playerTime = play.Runner().GetPlayer(0).GetRaceTime();
    run.opponentTime = play.Runner().GetPlayer(1).GetRaceTime();
    run.line = play.Runner().GetPlayer(0).GetPath().ToBase64();
    // A tie counts as a win.
    if (run.playerTime > run.opponentTime) {
      fail("the stroke (" + std::to_string(run.playerTime) + " s) loses to the opponent (" +
           std::to_string(run.opponentTime) + " s)");
    }
  }
  play.TapRaceButton("finishMenu");
  if (play.scene() != GameState::menuScene) fail("the results did not lead back to the menu");
  // Taken after the tap that leaves the results, so a replay ends in the menu as well; kSettle
  // keeps the program running past that tap.
  run.script = play.script();
  run.seconds = play.now() + kSettle;
  return run;
}

// The type's name keeps int 1 apart from the string "1". A float is written as its bit pattern, so
// 1.0f gives "float 1065353216" and even a difference in the last bit shows, which decimal text
// could round away.
std::string ValueText(const engine::detail::PreferenceValue& value) {
  if (const int* number = std::get_if<int>(&value)) return "int " + std::to_string(*number);
  if (const float* number = std::get_if<float>(&value)) {
    return "float " + std::to_string(std::bit_cast<std::uint32_t>(*number));
  }
  return "string " + std::get<std::string>(value);
}

// The size test must come first: for a text shorter than the ending, the unsigned subtraction
// would wrap round.
bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::vector<ProgressionRun> PlayProgression(const ProgressionWatch& watch) {
  std::vector<ProgressionRun> runs;
  for (const Plan& plan : Plans()) {
    // The number of finished runs is the index of the next one, so beforeRun and afterFrame get
    // the same index for a run.
    if (watch.beforeRun) watch.beforeRun(runs.size());
    runs.push_back(Play(plan, runs.empty(), watch, runs.size()));
  }
  return runs;
}

std::vector<std::string> ProgramArguments(const ProgressionRun& run, const std::string& scriptFile,
                                          const std::string& prefsFile, const std::string& logFile) {
  // The stream is a temporary that closes at the end of this statement, so the script is written
  // out before the program is started.
  std::ofstream(scriptFile) << run.script;
  return {"--headless",
          "--input",
          scriptFile,
          "--prefs",
          prefsFile,
          "--seconds",
          std::to_string(run.seconds),
          "--set",
          "server=" + engine::Settings::Get(engine::SettingTable::server),
          "--log",
          logFile};
}

int RunInProgram(const ProgressionRun& run, const std::string& scriptFile, const std::string& prefsFile,
                 const std::string& logFile, const std::vector<std::string>& further) {
  std::vector<std::string> arguments = ProgramArguments(run, scriptFile, prefsFile, logFile);
  arguments.insert(arguments.end(), further.begin(), further.end());
  return testing_support::RunProgram(testing_support::BuildPath("app/slipmark").string(), arguments).exitCode;
}

// The separator is part of the ending, so a key whose last field merely ends in the same letters
// is not taken for a timestamp.
bool IsClockStamped(const std::string& key) {
  return EndsWith(key, std::string(1, HiscoreList::kKeySeparator) + std::string(Trophy::kTimestampField)) ||
         EndsWith(key,
                  std::string(1, HiscoreList::kKeySeparator) + std::string(HiscoreEntry::kTimestampField));
}

StoreRows ReadStoreRows(const std::string& prefsFile) {
  return ReadStoreRows(*engine::detail::PreferenceFile::Open(prefsFile));
}

// Timestamps are left out because they differ between two runs that otherwise saved the same.
StoreRows ReadStoreRows(engine::detail::PreferenceFile& file) {
  StoreRows rows;
  for (const auto& [key, value] : file.ReadAll().values) {
    if (!IsClockStamped(key)) rows.emplace(key, ValueText(value));
  }
  return rows;
}

// Checks the file on its own first, then loads it into the process-wide store, because the lists
// and trophies are read from there. Whatever that store held before is dropped.
std::vector<std::string> StoreFaults(const std::string& prefsFile) {
  std::vector<std::string> faults;
  try {
    if (engine::detail::PreferenceFile::Open(prefsFile)->ReadAll().unreadableRows != 0) {
      faults.push_back("unreadable rows");
    }
  } catch (const std::exception& error) {
    return {std::string("the file does not open: ") + error.what()};
  }
  auto& store = engine::detail::PreferenceStore::Instance();
  store.Reset();
  if (!store.Open(prefsFile)) return {"the store does not open"};
  GameState::ResetModes();
  const auto has = [&store](const std::string& key) { return store.Find(key) != nullptr; };
  for (const LevelData& level : GameState::GetLevels()) {
    const HiscoreList list = HiscoreList::Load(level.key);
    for (int i = 0; i < list.Count(); ++i) {
      HiscoreEntry entry;
      entry.listName = level.key;
      entry.index = i;
      for (const std::string_view field :
           {HiscoreEntry::kNameField, HiscoreEntry::kScoreField, HiscoreEntry::kValueField,
            HiscoreEntry::kTimestampField, HiscoreEntry::kExtraField}) {
        if (!has(entry.MakeKey(field)))
          faults.push_back(level.key + " entry " + std::to_string(i) + " lacks its " + std::string(field));
      }
      // Scores must not fall from one entry to the next: 40, 42, 42 passes, while 42, 40 reports
      // entry 1.
      if (i > 0 && list.Get(i)->score < list.Get(i - 1)->score) {
        faults.push_back(level.key + " entry " + std::to_string(i) + " is out of order");
      }
    }
    // Only a result of exactly 1 counts as a win; a level with no result, or with entries but no
    // win, is no fault.
    const std::optional<Trophy> result = Trophy::LoadFor(level.key, std::string(GameState::kResultKind));
    if (result && result->value == 1.0f && list.Count() == 0) {
      faults.push_back(level.key + " is won without a list entry");
    }
  }
  store.Reset();
  return faults;
}

}  // namespace app_test
