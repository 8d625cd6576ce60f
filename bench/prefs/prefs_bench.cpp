// The cost of opening the preference store, at the size a store reaches once every level is won (20 levels)
// and at ten times that. Each level holds what the score lists and trophies save: two trophies, a list of
// three entries with their lines (Base64 of 5 bytes a point) and the list's count.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_file.hpp"
#include "engine/prefs/preference_store.hpp"

namespace {

using engine::PlayerPrefs;

constexpr int kLinePoints = 600;

std::filesystem::path WriteStore(int levels) {
  const auto path =
      std::filesystem::temp_directory_path() / ("slipmark-prefs-bench-" + std::to_string(levels) + ".sqlite");
  std::filesystem::remove(path);
  auto& store = engine::detail::PreferenceStore::Instance();
  store.Reset();
  store.Open(path.string());
  const std::string line((kLinePoints * 5 + 2) / 3 * 4, 'Q');
  for (int level = 0; level < levels; ++level) {
    const std::string key = "Level" + std::to_string(level);
    for (const char* trophy : {"result", "time"}) {
      PlayerPrefs::SetFloat(key + ":" + trophy + ":value", 1.0f);
      PlayerPrefs::SetFloat(key + ":" + trophy + ":timestamp", 1.7e9f);
    }
    PlayerPrefs::SetInt(key + ":entries", 3);
    for (int entry = 0; entry < 3; ++entry) {
      const std::string prefix = key + ":" + std::to_string(entry) + ":";
      PlayerPrefs::SetString(prefix + "name", "Robin");
      PlayerPrefs::SetFloat(prefix + "score", 40.0f + static_cast<float>(entry));
      PlayerPrefs::SetInt(prefix + "value", 0);
      PlayerPrefs::SetFloat(prefix + "timestamp", 1.7e9f);
      PlayerPrefs::SetString(prefix + "extra", line);
    }
  }
  store.Close();
  return path;
}

void SetSizeCounters(benchmark::State& state, const std::filesystem::path& path) {
  state.counters["keys"] = static_cast<double>(state.range(0) * 20);
  state.counters["KiB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
}

// What the game does at start: open with every check, and load every value.
void BM_OpenStore(benchmark::State& state) {
  const auto path = WriteStore(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto file = engine::detail::PreferenceFile::Open(path.string());
    benchmark::DoNotOptimize(file->ReadAll());
  }
  SetSizeCounters(state, path);
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenStore)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// One check on a connection that stays open, so only the check is timed.
void RunCheck(benchmark::State& state, const char* pragma) {
  const auto path = WriteStore(static_cast<int>(state.range(0)));
  sqlite3* connection = nullptr;
  sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
  for (auto _ : state) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(connection, pragma, -1, &check, nullptr);
    if (sqlite3_step(check) != SQLITE_ROW ||
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
      state.SkipWithError("the store does not pass the check");
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(connection);
  SetSizeCounters(state, path);
  std::filesystem::remove(path);
}

void BM_IntegrityCheck(benchmark::State& state) { RunCheck(state, "PRAGMA integrity_check(1)"); }
BENCHMARK(BM_IntegrityCheck)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_QuickCheck(benchmark::State& state) { RunCheck(state, "PRAGMA quick_check(1)"); }
BENCHMARK(BM_QuickCheck)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
