// The balance of every course, raced headless from the game's data archive as
// the game races a level not yet won: a single player's line against the
// course's own line in the same race. The lines: the same path as the
// built-in line with every speed at full; and the best line that a small
// search finds on that path, which scales the braking of one stretch of the
// line at a time (none, half, three quarters, a quarter more, half more) and
// keeps what is faster, twice over all stretches, a finger's limit of 25 a
// point still holding. Cars that touch walls go a little differently in every
// race, and with the time the drawing took before the go, so each line is
// judged in two races, one going at once and one after a drawing's while, by
// the worse of the two.
//
// Full speed everywhere must lose to the built-in line on every course: the
// program exits with 1 when it does not, or when a built-in line's race does
// not end. The goals are printed beside the figures: full speed slower by a
// margin that grows with the level's group (3 % in the first, 10 % in the
// fourth), and the search's best line faster by 1 % to 10 %, so that every
// level is won by a good line and none by a blind one.
//
//   balance_bench [--quick] [KEY...]
//   balance_bench --list
//
// --quick races the two lines and leaves the search out. KEYs limit the run to
// those levels. --list prints every level's key, a line each, and races
// nothing: the report races the levels side by side, a program each.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "bench/race/level_race.hpp"
#include "game/game_state.hpp"
#include "game/path_point.hpp"
#include "lines/level_paths.hpp"

namespace {

using Line = std::vector<PathPoint>;

// Game seconds after which a race still going is taken to be stuck.
constexpr double kRaceLimit = 200.0;
// A braking stretch's points and this many either side of it.
constexpr int kStretchWidening = 4;
constexpr int kSpeedStep = 25;
constexpr int kFullSpeed = 100;
constexpr double kDepths[] = {0.0, 0.5, 0.75, 1.25, 1.5};
constexpr int kSearchRounds = 2;
// The goals: full speed slower by at least this share, by group; the best line faster by this much.
constexpr double kFullSpeedMargins[] = {0.03, 0.05, 0.075, 0.10};
constexpr double kLeastGain = 0.01;
constexpr double kMostGain = 0.10;

struct Stretch {
  int first;
  int last;
};

// A line's race against the built-in line: its time over the opponent's in the same race, the worse of
// the two settings; none when either racer's race did not end.
struct Judged {
  std::optional<double> ratio;
  std::optional<double> time;
  std::optional<double> opponent;
};

struct Balance {
  Judged full;
  Judged best;
  Line bestLine;
};

// At once, and after about as long as a lap's drawing takes.
constexpr bench::RaceSetting kSettings[] = {{true, 0.0}, {true, 25.0}};

Judged Judge(const LevelData& level, const Line& line, std::span<const bench::RaceSetting> settings) {
  Judged judged;
  for (const bench::RaceSetting& setting : settings) {
    const bench::RaceTimes times = bench::Race(level, line, setting, kRaceLimit);
    if (!times.player || !times.opponent) return {std::nullopt, times.player, times.opponent};
    const double ratio = *times.player / *times.opponent;
    if (!judged.ratio || ratio > *judged.ratio) judged = {ratio, times.player, times.opponent};
  }
  return judged;
}

// The stretches where the line runs below full speed, widened.
std::vector<Stretch> BrakingStretches(const Line& line) {
  std::vector<Stretch> stretches;
  const int n = static_cast<int>(line.size());
  for (int k = 0; k < n; ++k) {
    if (line[k].speed >= kFullSpeed) continue;
    int end = k;
    while (end + 1 < n && line[end + 1].speed < kFullSpeed) ++end;
    stretches.push_back({std::max(0, k - kStretchWidening), std::min(n - 1, end + kStretchWidening)});
    k = end;
  }
  return stretches;
}

Line AtFullSpeed(Line line) {
  for (PathPoint& point : line) point.speed = kFullSpeed;
  return line;
}

// The line with each stretch's braking (the speed below full) scaled by its depth, limited as a finger's.
Line WithDepths(const Line& line, const std::vector<Stretch>& stretches, const std::vector<double>& depths) {
  Line scaled = AtFullSpeed(line);
  for (std::size_t s = 0; s < stretches.size(); ++s) {
    for (int k = stretches[s].first; k <= stretches[s].last; ++k) {
      const double speed = kFullSpeed - depths[s] * (kFullSpeed - line[static_cast<std::size_t>(k)].speed);
      int& to = scaled[static_cast<std::size_t>(k)].speed;
      to = std::min(to, static_cast<int>(std::clamp(speed, 0.0, double{kFullSpeed})));
    }
  }
  for (std::size_t k = 1; k < scaled.size(); ++k) {
    scaled[k].speed = std::clamp(scaled[k].speed, scaled[k - 1].speed - kSpeedStep, scaled[k - 1].speed + kSpeedStep);
  }
  return scaled;
}

// A ratio that did not end counts as the slowest.
bool Better(std::optional<double> a, std::optional<double> b) { return a && (!b || *a < *b); }

// Coordinate descent over the stretches' depths, from the built-in line's own, each trial judged in the
// first setting only; the best line is judged in every setting at the end.
void Search(const LevelData& level, const Line& builtin, Balance& balance) {
  const std::vector<Stretch> stretches = BrakingStretches(builtin);
  const std::span<const bench::RaceSetting> first(kSettings, 1);
  std::vector<double> depths(stretches.size(), 1.0);
  std::optional<double> best = Judge(level, builtin, first).ratio;
  balance.bestLine = builtin;
  for (int round = 0; round < kSearchRounds; ++round) {
    for (std::size_t s = 0; s < stretches.size(); ++s) {
      for (double depth : kDepths) {
        std::vector<double> trial = depths;
        trial[s] = depth;
        Line line = WithDepths(builtin, stretches, trial);
        const std::optional<double> ratio = Judge(level, line, first).ratio;
        if (!Better(ratio, best)) continue;
        best = ratio;
        balance.bestLine = std::move(line);
        depths = std::move(trial);
      }
    }
  }
  balance.best = Judge(level, balance.bestLine, kSettings);
}

std::string Seconds(std::optional<double> time) {
  char text[32];
  if (!time) return "stuck";
  std::snprintf(text, sizeof text, "%.2f", *time);
  return text;
}

std::string Percent(std::optional<double> ratio) {
  char text[32];
  if (!ratio) return "-";
  std::snprintf(text, sizeof text, "%+.1f%%", 100.0 * (*ratio - 1.0));
  return text;
}

struct Options {
  bool quick = false;
  bool list = false;
  std::vector<std::string> keys;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--quick") {
      options.quick = true;
    } else if (argument == "--list") {
      options.list = true;
    } else if (argument.starts_with("-")) {
      return std::nullopt;
    } else {
      options.keys.push_back(argument);
    }
  }
  return options;
}

bool Wanted(const Options& options, const LevelData& level) {
  return options.keys.empty() || std::ranges::find(options.keys, level.key) != options.keys.end();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options || (options->list && (options->quick || !options->keys.empty()))) {
    std::fprintf(stderr, "usage: balance_bench [--quick] [KEY...] | balance_bench --list\n");
    return 1;
  }
  if (options->list) {
    for (const LevelData& level : GameState::GetLevels()) std::printf("%s\n", level.key.c_str());
    return 0;
  }
  bench::SetUpHeadlessGame();
  std::printf("%-12s %5s %8s %8s %8s %8s %8s %8s  %s\n", "course", "group", "built-in", "full", "full vs",
              "goal", "best", "best vs", "goals");
  bool failed = false;
  int levelIndex = 0;
  for (const LevelData& level : GameState::GetLevels()) {
    const int group = levelIndex++ / GameState::levelsPerGroup;
    if (!Wanted(*options, level)) continue;
    Balance balance;
    try {
      const Line builtin = LevelPaths::GetPath(level.key).value();
      balance.full = Judge(level, AtFullSpeed(builtin), kSettings);
      if (!options->quick && balance.full.opponent) Search(level, builtin, balance);
    } catch (const std::exception& error) {
      std::printf("%-12s %s\n", level.key.c_str(), error.what());
      failed = true;
      continue;
    }
    const double margin = kFullSpeedMargins[group];
    const std::optional<double> full = balance.full.ratio;
    const std::optional<double> best = balance.best.ratio;
    // A full-speed car that never reaches the end loses; a built-in one that never does fails the course.
    const bool builtinEnds = balance.full.opponent.has_value();
    const bool fullLoses = builtinEnds && (!full || *full > 1.0);
    const bool fullMeetsGoal = fullLoses && (!full || *full >= 1.0 + margin);
    const bool bestMeetsGoal = best && *best <= 1.0 - kLeastGain && *best >= 1.0 - kMostGain;
    failed = failed || !fullLoses;
    char goal[16];
    std::snprintf(goal, sizeof goal, "+%.1f%%", 100 * margin);
    std::printf("%-12s %5d %8s %8s %8s %8s %8s %8s  %s%s\n", level.key.c_str(), group + 1,
                Seconds(balance.full.opponent).c_str(), Seconds(balance.full.time).c_str(),
                full ? Percent(full).c_str() : (builtinEnds ? "stuck" : "-"), goal,
                options->quick ? "-" : Seconds(balance.best.time).c_str(),
                options->quick ? "-" : Percent(best).c_str(),
                !builtinEnds ? "THE BUILT-IN LINE DID NOT END"
                             : (!fullLoses ? "FULL SPEED WINS"
                                           : (fullMeetsGoal ? "full speed ok" : "full speed short of goal")),
                options->quick ? "" : (bestMeetsGoal ? ", best ok" : ", best off goal"));
    std::fflush(stdout);
  }
  std::printf("limit: full speed everywhere never beats the built-in line; goals: full speed slower by the "
              "group's margin, the best line faster by %.0f %% to %.0f %%\n",
              100 * kLeastGain, 100 * kMostGain);
  return failed ? 1 : 0;
}
