// The program the score tests start as a separate process:
//   scores_writer FILE   saves one round of a level's list and trophy per frame until killed, starting
//                        after the round the file holds; prints "ready" once the store is open

#include <iostream>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/scores/saved_round.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: scores_writer FILE\n";
    return 2;
  }
  if (!engine::detail::PreferenceStore::Instance().Open(argv[1])) return 1;
  std::string fault;
  int round = scores_test::StoredRound(fault);
  std::cout << "ready" << std::endl;
  for (;;) {
    scores_test::SaveRound(++round);
    // The end of a frame.
    engine::PlayerPrefs::Save();
  }
}
