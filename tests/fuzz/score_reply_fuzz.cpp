// Feeds the input to both score-service reply parsers, over fields that hold an earlier reply, and holds
// each to a model of its grammar built here from the parts and the engine's strict number readers: the
// outcome (Accepted, Rejected, Unreadable) and every field afterwards must be the model's, and every
// outcome but Accepted must give a reason. So a wrong part count, a wrong row count, a number read
// wrongly, a negative best time taken, a valid reply turned away, a refusal without a reason, or a
// field written on Rejected or past the failing number on Unreadable all abort, and libFuzzer reports
// the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"
#include "online/score_reply.hpp"
#include "tests/fuzz/fuzz_property.hpp"

namespace {

using fuzz_support::Require;

// The characters a number part may hold: digits and signs, and the decimal point for floats.
constexpr std::string_view kIntegerCharacters = "0123456789+-";
constexpr std::string_view kNumberCharacters = "0123456789+-.";

bool OnlyOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

SubmitReply EarlierSubmitReply() {
  return SubmitReply{12.5f, 4, 2, "earlier key", "earlier info", {"row a", "row b"}, {"key a", "key b"}};
}

OpponentReply EarlierOpponentReply() {
  return OpponentReply{"earlier first", "earlier key", "earlier second", 40.75f, "AAAAAAAAAAAAAA=="};
}

bool Same(const SubmitReply& a, const SubmitReply& b) {
  return a.replyTime == b.replyTime && a.playerRank == b.playerRank && a.ownLineNumber == b.ownLineNumber &&
         a.ownMaterialKey == b.ownMaterialKey && a.infoText == b.infoText && a.lineTexts == b.lineTexts &&
         a.lineMaterialKeys == b.lineMaterialKeys;
}

bool Same(const OpponentReply& a, const OpponentReply& b) {
  return a.firstText == b.firstText && a.materialKey == b.materialKey && a.secondText == b.secondText &&
         a.time == b.time && a.lineData == b.lineData;
}

// The Try readers leave their target alone on failure, so the failing field keeps its earlier value.
ReplyParse ModelSubmitReply(const std::vector<std::string>& parts, SubmitReply& fields) {
  if (parts.size() < 5 || !OnlyOf(parts[0], kNumberCharacters) || !OnlyOf(parts[1], kIntegerCharacters) ||
      !OnlyOf(parts[2], kIntegerCharacters)) {
    return ReplyParse::Rejected;
  }
  float replyTime = 0.0f;
  if (!engine::TryParseFloat(parts[0], replyTime) || replyTime < 0.0f) return ReplyParse::Unreadable;
  fields.replyTime = replyTime;
  if (!engine::TryParseInt(parts[1], fields.playerRank) ||
      !engine::TryParseInt(parts[2], fields.ownLineNumber)) {
    return ReplyParse::Unreadable;
  }
  fields.ownMaterialKey = parts[3];
  fields.infoText = parts[4];
  const std::size_t rows = (parts.size() - 5) / 2;
  fields.lineTexts.assign(parts.begin() + 5, parts.begin() + 5 + static_cast<std::ptrdiff_t>(rows));
  fields.lineMaterialKeys.assign(parts.begin() + 5 + static_cast<std::ptrdiff_t>(rows),
                                 parts.begin() + 5 + static_cast<std::ptrdiff_t>(2 * rows));
  return ReplyParse::Accepted;
}

ReplyParse ModelOpponentReply(const std::vector<std::string>& parts, OpponentReply& fields) {
  if ((parts.size() != 5 && parts.size() != 6) || !OnlyOf(parts[3], kNumberCharacters)) {
    return ReplyParse::Rejected;
  }
  fields.firstText = parts[0];
  fields.materialKey = parts[1];
  fields.secondText = parts[2];
  if (!engine::TryParseFloat(parts[3], fields.time)) return ReplyParse::Unreadable;
  fields.lineData = parts[4];
  return ReplyParse::Accepted;
}

void CheckSubmitReply(std::string_view reply, const std::vector<std::string>& parts) {
  SubmitReply expected = EarlierSubmitReply();
  const ReplyParse expectedResult = ModelSubmitReply(parts, expected);
  SubmitReply fields = EarlierSubmitReply();
  const ReplyVerdict result = ParseSubmitReplyText(reply, fields);
  Require(result.outcome == expectedResult, "a submit reply gets the outcome its grammar gives");
  Require(result.reason.empty() == (result.outcome == ReplyParse::Accepted),
          "a refused submit reply says why");
  Require(Same(fields, expected), "a submit reply writes exactly the fields its grammar gives");
}

void CheckOpponentReply(std::string_view reply, const std::vector<std::string>& parts) {
  OpponentReply expected = EarlierOpponentReply();
  const ReplyParse expectedResult = ModelOpponentReply(parts, expected);
  OpponentReply fields = EarlierOpponentReply();
  const ReplyVerdict result = ParseOpponentReplyText(reply, fields);
  Require(result.outcome == expectedResult, "an opponent reply gets the outcome its grammar gives");
  Require(result.reason.empty() == (result.outcome == ReplyParse::Accepted),
          "a refused opponent reply says why");
  Require(Same(fields, expected), "an opponent reply writes exactly the fields its grammar gives");
}

void CheckCharacterChecks(const std::vector<std::string>& parts) {
  for (const std::string& part : parts) {
    Require(IsIntegerText(part) == OnlyOf(part, kIntegerCharacters),
            "the integer check passes digits and signs");
    Require(IsNumberText(part) == OnlyOf(part, kNumberCharacters),
            "the number check passes digits, signs and the decimal point");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> parts = engine::Split(reply, kReplySeparator);
  CheckSubmitReply(reply, parts);
  CheckOpponentReply(reply, parts);
  CheckCharacterChecks(parts);
  return 0;
}
