/*
 * Builds the test record from nothing but the frame number, so separate processes get identical
 * values without exchanging data. The frame can be recovered from the first stored int.
 */
#include "tests/engine/prefs/frame_record.hpp"

#include <cstdint>

#include "engine/prefs/player_prefs.hpp"

namespace prefs_test {
namespace {

constexpr int kInts = 70;
constexpr int kFloats = 70;
constexpr int kTexts = 60;
constexpr int kFrameFactor = 1000;
const std::string kFirstIntKey = "record/int/0";

// Base64 letters, as the game's saved lines are; lengths from 100 to about 10,000 characters, so most
// texts spill over SQLite's page size.
std::string RecordText(int frame, int index) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = "frame " + std::to_string(frame) + " text " + std::to_string(index) + ":";
  const std::size_t length = 100 + static_cast<std::size_t>(index) * 167;
  std::uint32_t state = static_cast<std::uint32_t>(frame) * 2654435761u + static_cast<std::uint32_t>(index);
  while (text.size() < length) {
    state = state * 1664525u + 1013904223u;
    // The top six bits give an index from 0 to 63, one for each letter; the low bits of such a
    // generator repeat after short periods.
    text += kLetters[state >> 26];
  }
  return text;
}

}  // namespace

FrameRecord MakeFrameRecord(int frame) {
  FrameRecord record;
  for (int i = 0; i < kInts; ++i) {
    // Frame 3 gives 3000 to 3069. As kInts is below kFrameFactor, dividing any of them by 1000
    // gives 3 again.
    record.emplace_back("record/int/" + std::to_string(i), frame * kFrameFactor + i);
  }
  for (int i = 0; i < kFloats; ++i) {
    record.emplace_back("record/float/" + std::to_string(i), static_cast<float>(frame) + 0.25f);
  }
  for (int i = 0; i < kTexts; ++i) {
    record.emplace_back("record/text/" + std::to_string(i), RecordText(frame, i));
  }
  return record;
}

int StoredRecordFrame() { return engine::PlayerPrefs::GetInt(kFirstIntKey, 0) / kFrameFactor; }

}  // namespace prefs_test
