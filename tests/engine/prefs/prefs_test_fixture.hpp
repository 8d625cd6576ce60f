#pragma once
// Every preference test starts and ends with an empty store in memory and has a folder of its own.

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/preference_store.hpp"
#include "tests/support/temp_dir.hpp"

namespace prefs_test {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Store().Reset(); }
  void TearDown() override { Store().Reset(); }

  static engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }
  std::string PrefsFile() const { return folder_.File("prefs.sqlite"); }
  // Commits and closes, then loads the file again as a new run of the game would.
  void Reopen(const std::string& path) {
    Store().Close();
    ASSERT_TRUE(Store().Open(path));
  }
  void Reopen() { Reopen(PrefsFile()); }

  testing_support::TempDir folder_;
};

}  // namespace prefs_test
