#pragma once
// Every score test starts and ends with an empty preference store in memory, the key suffixes as the
// game starts with them, and a folder of its own for store files.

#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/preference_store.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"
#include "tests/support/temp_dir.hpp"

namespace scores_test {

class ScoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Store().Reset();
    listSuffix_ = HiscoreList::keySuffix;
    trophySuffix_ = Trophy::keySuffix;
  }
  void TearDown() override {
    HiscoreList::keySuffix = listSuffix_;
    Trophy::keySuffix = trophySuffix_;
    Store().Reset();
  }

  static engine::detail::PreferenceStore& Store() { return engine::detail::PreferenceStore::Instance(); }
  std::string PrefsFile() const { return folder_.File("prefs.sqlite"); }
  // Commits and closes, then loads the file again as the next run of the game would.
  void Reopen() {
    Store().Close();
    ASSERT_TRUE(Store().Open(PrefsFile()));
  }

  testing_support::TempDir folder_;

 private:
  std::string listSuffix_;
  std::string trophySuffix_;
};

}  // namespace scores_test
