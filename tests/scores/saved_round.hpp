#pragma once
// What the score writer program saves in each frame: a level's list of one to three entries, each with a
// 1500-point line, and the level's result trophy, every value derived from the round number. A reader
// can then tell whether everything stored comes from one round.

#include <string>

namespace scores_test {

inline constexpr const char* kRoundLevel = "Lagoon";
inline constexpr const char* kRoundKind = "result";

// Inserts the round's entries into a new list (best last, so the insert sorts them), saves it and awards
// the trophy; nothing is committed.
void SaveRound(int round);
// The round whose list and trophy the store holds (0 when neither is stored); sets `fault` to what does
// not belong to that round, and leaves it empty when the round is whole.
int StoredRound(std::string& fault);

}  // namespace scores_test
