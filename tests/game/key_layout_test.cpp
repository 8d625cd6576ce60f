// The saved-score keys must stay unambiguous for every level of the game: a level key or a key part that
// contained the separator or the entry infix could make one list's or trophy's key name another's.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/game_state.hpp"
#include "scores/hiscore_entry.hpp"
#include "scores/hiscore_list.hpp"
#include "scores/trophy.hpp"

namespace {

bool HasSeparator(std::string_view text) {
  return text.find(HiscoreList::kKeySeparator) != std::string_view::npos;
}

TEST(ScoreKeyLayout, NoLevelKeyOrKeyPartHoldsTheSeparatorOrTheEntryInfix) {
  for (const LevelData& level : GameState::levels) {
    SCOPED_TRACE(level.key);
    EXPECT_FALSE(HasSeparator(level.key));
    EXPECT_EQ(level.key.find(HiscoreEntry::kEntryInfix), std::string::npos);
  }
  for (std::string_view part :
       {std::string_view(HiscoreList::keyTag), HiscoreList::kCountSuffix, HiscoreEntry::kEntryInfix,
        std::string_view(Trophy::keyTag), std::string_view(Trophy::keySuffix), GameState::onlineKeySuffix,
        GameState::kResultKind, GameState::kBestTimeKind}) {
    EXPECT_FALSE(HasSeparator(part)) << part;
  }
}

TEST(ScoreKeyLayout, TrophiesStartUnderASuffixOfTheirOwn) {
  // Awards made before the menu first hands over the online suffix stay apart from the later ones.
  EXPECT_NE(Trophy::keySuffix, GameState::onlineKeySuffix);
}

}  // namespace
