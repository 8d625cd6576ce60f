/*
 * Checks how trophies are stored, both through the Trophy calls and through the literal preference
 * keys. A trophy occupies a score key and a time key, and the time key decides whether it exists.
 * The fixture clears the store and puts the suffixes back around each test that uses it.
 */
#include "scores/trophy.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs/player_prefs.hpp"
#include "scores/file_time.hpp"
#include "tests/scores/scores_test_fixture.hpp"

namespace scores_test {
namespace {

using engine::PlayerPrefs;

using TrophyTest = ScoresTest;

TEST_F(TrophyTest, AnAwardSurvivesARestartWithItsTimeRounded) {
  ASSERT_TRUE(Store().Open(PrefsFile()));
  const double before = FileTime::Now();
  const Trophy awarded = Trophy::AwardFor("Lagoon", "result", 1.0f);
  EXPECT_EQ(awarded.name, "Lagoon:result");
  EXPECT_GE(awarded.timestamp, before);
  EXPECT_LE(awarded.timestamp, FileTime::Now());
  Reopen();

  const std::optional<Trophy> loaded = Trophy::LoadFor("Lagoon", "result");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "Lagoon:result");
  EXPECT_EQ(loaded->value, 1.0f);
  // The time passes through a float. Near 1.3e17 neighbouring floats are 2^33 apart, about 8.6e9,
  // so the loaded time matches the awarded one only after the same rounding.
  EXPECT_EQ(loaded->timestamp, static_cast<double>(static_cast<float>(awarded.timestamp)));
  // Saved games depend on these texts.
  EXPECT_EQ(PlayerPrefs::GetFloat("VOff:Records:Lagoon:result:score"), 1.0f);
  EXPECT_TRUE(PlayerPrefs::HasKey("VOff:Records:Lagoon:result:time"));
}

TEST_F(TrophyTest, OnlyAStoredTimeMakesATrophy) {
  EXPECT_FALSE(Trophy::LoadFor("Lagoon", "result"));

  PlayerPrefs::SetFloat("VOff:Records:Lagoon:result:score", 1.0f);
  EXPECT_FALSE(Trophy::LoadFor("Lagoon", "result"));

  PlayerPrefs::DeleteKey("VOff:Records:Lagoon:result:score");
  PlayerPrefs::SetFloat("VOff:Records:Lagoon:result:time", 123.0f);
  const std::optional<Trophy> timeOnly = Trophy::LoadFor("Lagoon", "result");
  ASSERT_TRUE(timeOnly);
  // A missing score reads as -1, which keeps it distinct from a stored 0.
  EXPECT_EQ(timeOnly->value, -1.0f);
  EXPECT_EQ(timeOnly->timestamp, 123.0);
}

TEST_F(TrophyTest, ALaterAwardReplacesValueAndTime) {
  Trophy first("Lagoon:bestTime", 40.0f);
  // Lies below the 1.3e17 checked at the end, so a time left over from the first save would fail
  // the test.
  first.timestamp = 1e17;
  first.Save();
  Trophy::AwardFor("Lagoon", "bestTime", 35.5f);
  const std::optional<Trophy> loaded = Trophy::Load("Lagoon:bestTime");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->value, 35.5f);
  EXPECT_GT(loaded->timestamp, 1.3e17);
}

TEST_F(TrophyTest, AwardsUnderTheStartingSuffixAreNotFoundAfterItIsReplaced) {
  Trophy::AwardFor("Lagoon", "result", 1.0f);
  // The suffix is part of the key, so the same level and kind now lead to VOnl keys and the VOff
  // award is out of reach.
  Trophy::keySuffix = "Onl";
  EXPECT_FALSE(Trophy::LoadFor("Lagoon", "result"));
  Trophy::AwardFor("Lagoon", "result", 0.0f);
  EXPECT_EQ(Trophy::LoadFor("Lagoon", "result")->value, 0.0f);
  EXPECT_TRUE(PlayerPrefs::HasKey("VOnl:Records:Lagoon:result:score"));
}

TEST(TrophyKeys, TrophiesAndListsShareNoKey) {
  // The list tag and the trophy tag differ in their first character, so a trophy named like a list can
  // never take one of the list's keys.
  EXPECT_NE(Trophy::keyTag.front(), HiscoreList::keyTag.front());
}

}  // namespace
}  // namespace scores_test
