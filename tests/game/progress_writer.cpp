// The program the level-table tests start, so that results are saved by one
// process and read back by another:
//   race_progress_writer FILE   saves a fixed set of results and best times, then closes the store

#include <iostream>

#include "engine/prefs/preference_store.hpp"
#include "game/game_state.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: race_progress_writer FILE\n";
    return 2;
  }
  engine::detail::PreferenceStore& store = engine::detail::PreferenceStore::Instance();
  if (!store.Open(argv[1])) return 1;
  GameState::ResetModes();
  GameState::SaveResult(GameState::GetLevel(0), 1);
  GameState::SaveTime(GameState::GetLevel(0), 42.25f);
  for (int index = 5; index < 9; ++index) GameState::SaveResult(GameState::GetLevel(index), 1);
  GameState::SaveTime(GameState::GetLevel(7), 63.5f);
  store.Close();
  return 0;
}
