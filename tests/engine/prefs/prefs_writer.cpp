// The program that the preference tests start, so that a file is written by a separate process:
//   engine_prefs_writer loop FILE    saves the frame record, one frame after another, until killed;
//                                    prints "ready" once the store is open
//   engine_prefs_writer script FILE  makes a fixed series of changes over a few frames, then closes

#include <cstdio>
#include <iostream>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/engine/prefs/frame_record.hpp"

namespace {

using engine::PlayerPrefs;
using engine::detail::PreferenceStore;

[[noreturn]] void WriteFramesForever() {
  int frame = prefs_test::StoredRecordFrame();
  std::cout << "ready" << std::endl;
  for (;;) {
    ++frame;
    // Some frames start over, so a torn commit would show as a partial or missing record.
    if (frame % 5 == 0) PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : prefs_test::MakeFrameRecord(frame)) {
      PreferenceStore::Instance().Set(key, value);
    }
    PlayerPrefs::Save();
  }
}

void WriteScript() {
  for (int frame = 1; frame <= 4; ++frame) {
    for (const auto& [key, value] : prefs_test::MakeFrameRecord(frame)) {
      PreferenceStore::Instance().Set(key, value);
    }
    PlayerPrefs::SetString("level/" + std::to_string(frame),
                           std::string(static_cast<std::size_t>(frame) * 3000, 'x'));
    PlayerPrefs::DeleteKey("level/" + std::to_string(frame - 1));
    PlayerPrefs::SetFloat("volume", 0.1f * static_cast<float>(frame));
    PlayerPrefs::Save();
  }
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("unlocked", 7);
  PlayerPrefs::SetString("scores", std::string(12000, 'S'));
  PlayerPrefs::Save();
  PlayerPrefs::SetString("scores", "short");
  PreferenceStore::Instance().Close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: engine_prefs_writer loop|script FILE\n";
    return 2;
  }
  const std::string mode = argv[1];
  if (!PreferenceStore::Instance().Open(argv[2])) return 1;
  if (mode == "loop") WriteFramesForever();
  if (mode == "script") {
    WriteScript();
    return 0;
  }
  std::cerr << "unknown mode " << mode << "\n";
  return 2;
}
