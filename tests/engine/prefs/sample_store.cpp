/*
 * Fills a store file with ints and texts computed from their index, so that the check can compute
 * them again instead of keeping a copy. The damage is done to the raw bytes and needs the file
 * closed, as WriteSampleStore leaves it.
 */
#include "tests/engine/prefs/sample_store.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/support/file_bytes.hpp"

namespace prefs_test {
namespace {

using engine::PlayerPrefs;

constexpr int kInts = 300;
constexpr int kTexts = 20;

// The zero padding makes the order of the texts match that of the numbers: level/002 comes before
// level/010.
std::string IntKey(int index) {
  char key[32];
  std::snprintf(key, sizeof key, "level/%03d/best", index);
  return key;
}

std::string Text(int index) { return std::string(3000, static_cast<char>('a' + index)); }

}  // namespace

void WriteSampleStore(const std::string& path) {
  auto& store = engine::detail::PreferenceStore::Instance();
  ASSERT_TRUE(store.Open(path));
  for (int i = 0; i < kInts; ++i) PlayerPrefs::SetInt(IntKey(i), i);
  for (int i = 0; i < kTexts; ++i) PlayerPrefs::SetString("line/" + std::to_string(i), Text(i));
  store.Close();
}

void ExpectSampleStored() {
  int wrong = 0;
  // No sample value is -1, so a missing key counts as wrong, even for index 0.
  for (int i = 0; i < kInts; ++i) wrong += PlayerPrefs::GetInt(IntKey(i), -1) != i;
  for (int i = 0; i < kTexts; ++i) wrong += PlayerPrefs::GetString("line/" + std::to_string(i)) != Text(i);
  EXPECT_EQ(wrong, 0) << "values of the sample missing or changed";
}

void MisspellAStoredKey(const std::string& path) {
  std::string bytes = testing_support::FileBytes(path);
  const std::string key = IntKey(kInts / 2);
  const std::size_t at = bytes.rfind(key);
  ASSERT_NE(at, std::string::npos) << key << " is not in " << path;
  // Key 150 is "level/150/best" with its first slash at 5, so byte 6 turns from 1 into 9. The
  // result, "level/950/best", has the same length but sits between 149 and 151.
  bytes[at + key.find('/') + 1] = '9';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace prefs_test
