#pragma once
// The score service's two reply grammars. A reply is the whole response body, cut at every
// kReplySeparator into parts; empty parts stay, so a separator at the end gives an empty last part.
// Texts are kept exactly as received (no trimming, no change of case).
//
// Submission reply, 5 parts or more:
//   time | rank | own row (from 1) | own material key | info text | n row texts | n row material keys
//   with n = (parts - 5) / 2 rounded down; with an odd remainder the last part is not used.
// Opponent reply, 5 or 6 parts:
//   first text | material key | second text | time | line as Base64 | (anything, not used)
//
// Number parts are checked character by character first (IsIntegerText, IsNumberText: digits and
// signs, and the decimal point for floats) and then read strictly in the fixed culture of
// engine/core/number_text.hpp, ints as 32-bit, floats within the float range. The submission's time
// must not be negative: it becomes the level's best time.

#include <string>
#include <string_view>
#include <vector>

enum class ReplyParse {
  Accepted,
  // Wrong part count or a character check failed: nothing written.
  Rejected,
  // A part passed its check but did not read as a number: the fields before it are written, the
  // failing field and every later one keep their values.
  Unreadable,
};

// A reply's outcome and, unless it was accepted, why: the part count, or the number part that could
// not be read, named by its role and its place (counted from 1), never by its text.
struct ReplyVerdict {
  ReplyParse outcome = ReplyParse::Accepted;
  std::string reason;
};

struct SubmitReply {
  float replyTime = 0;
  int playerRank = 0;
  int ownLineNumber = 0;
  std::string ownMaterialKey;
  std::string infoText;
  std::vector<std::string> lineTexts;
  std::vector<std::string> lineMaterialKeys;
};

struct OpponentReply {
  std::string firstText;
  std::string materialKey;
  std::string secondText;
  float time = 0;
  std::string lineData;
};

// Cuts the parts of a reply. Outside the Base64 alphabet and the characters of numbers, so no line or
// number part can hold it; the texture keyboard's enter key types the same character.
inline constexpr char kReplySeparator = '|';

// Writes the fields in reply order, so on Unreadable the ones before the failing part hold their new
// values. Never throws for any reply text.
ReplyVerdict ParseSubmitReplyText(std::string_view reply, SubmitReply& fields);
ReplyVerdict ParseOpponentReplyText(std::string_view reply, OpponentReply& fields);

// True when every character is a digit or a sign (the empty text passes).
bool IsIntegerText(std::string_view text);
// IsIntegerText's characters and the decimal point.
bool IsNumberText(std::string_view text);
