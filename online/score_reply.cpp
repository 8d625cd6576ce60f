/*
 * Cuts a reply into parts and turns them into typed fields in two passes. The character checks on
 * the number parts come first and reject a reply before a field is written; the reading pass then
 * fills the fields in order and stops at the first part that does not read. ReadInto turns the
 * number parsers' exceptions into a reason text, so such a failure reaches the caller as a
 * ReplyVerdict.
 */
#include "online/score_reply.hpp"

#include <cstddef>
#include <optional>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"

using namespace engine;

namespace {

// The check ignores where a sign stands: "+-" passes it and fails only in reading, so the reply
// ends as Unreadable, not Rejected.
constexpr std::string_view kIntegerCharacters = "0123456789+-";
constexpr char kDecimalPoint = '.';
constexpr std::size_t kSubmitHeadParts = 5;
constexpr std::size_t kOpponentParts = 5;
constexpr std::size_t kOpponentPartsWithExtra = 6;

// A number part as a reason names it.
struct Part {
  std::string_view role;
  // Counted from 0, as in the vector of parts. Named adds 1, so the rank, index 1, is reported as
  // part 2.
  std::size_t index;
};

constexpr Part kTimePart{"the time", 0};
constexpr Part kRankPart{"the rank", 1};
constexpr Part kOwnRowPart{"the own row number", 2};
constexpr Part kOpponentTimePart{"the opponent's time", 3};

constexpr std::string_view kNotInteger = "holds a character other than digits and signs";
constexpr std::string_view kNotNumber = "holds a character other than digits, signs and the decimal point";

bool IsIntegerCharacter(char c) { return kIntegerCharacters.find(c) != std::string_view::npos; }

bool IsNumberCharacter(char c) { return c == kDecimalPoint || IsIntegerCharacter(c); }

template <typename Check>
bool AllPass(std::string_view text, Check check) {
  // The loop does not run for an empty part, which leaves it to ReadInto to report it as empty.
  for (char c : text) {
    if (!check(c)) return false;
  }
  return true;
}

std::string Named(Part part, std::string_view problem) {
  return std::string(part.role) + " (part " + std::to_string(part.index + 1) + ") " + std::string(problem);
}

// A count of 4 for a submission gives "4 parts, where a submission reply has 5 or more".
std::string PartCount(std::size_t count, std::string_view wanted) {
  return std::to_string(count) + (count == 1 ? " part" : " parts") + ", where " + std::string(wanted);
}

ReplyVerdict Rejected(std::string reason) { return {ReplyParse::Rejected, std::move(reason)}; }

ReplyVerdict Unreadable(std::string reason) { return {ReplyParse::Unreadable, std::move(reason)}; }

// Reads a part that passed its character check into `out`; on failure `out` keeps its value and the
// result says why.
template <typename Number>
std::optional<std::string> ReadInto(Number& out, Number (*parse)(std::string_view), std::string_view text,
                                    Part part) {
  try {
    // The assignment happens only once parse has returned, so a throw cannot leave a half-read
    // value behind.
    out = parse(text);
    return std::nullopt;
  } catch (const FormatError&) {
    return Named(part, text.empty() ? "is empty" : "is not a number");
  } catch (const OverflowError&) {
    return Named(part, "is out of range");
  }
}

// The service's time for the player, which the game keeps as the level's best time: finite (ParseFloat
// reads nothing else) and not negative.
std::optional<std::string> ReadBestTimeInto(float& out, std::string_view text, Part part) {
  // Read into a local first, so that a negative time such as -3.5 is refused before it reaches the
  // caller's field. A negative zero is not below 0 and passes.
  float time = 0.0f;
  if (std::optional<std::string> failure = ReadInto(time, ParseFloat, text, part)) return failure;
  if (time < 0.0f) return Named(part, "is negative");
  out = time;
  return std::nullopt;
}

}  // namespace

bool IsIntegerText(std::string_view text) { return AllPass(text, IsIntegerCharacter); }

bool IsNumberText(std::string_view text) { return AllPass(text, IsNumberCharacter); }

ReplyVerdict ParseSubmitReplyText(std::string_view reply, SubmitReply& fields) {
  std::vector<std::string> parts = Split(reply, kReplySeparator);
  if (parts.size() < kSubmitHeadParts) {
    return Rejected(PartCount(parts.size(), "a submission reply has 5 or more"));
  }
  // All three checks stand before the first read, so a stray character in the own row number
  // leaves the time and the rank unwritten too.
  if (!IsNumberText(parts[0])) return Rejected(Named(kTimePart, kNotNumber));
  if (!IsIntegerText(parts[1])) return Rejected(Named(kRankPart, kNotInteger));
  if (!IsIntegerText(parts[2])) return Rejected(Named(kOwnRowPart, kNotInteger));
  if (auto failure = ReadBestTimeInto(fields.replyTime, parts[0], kTimePart)) return Unreadable(*failure);
  if (auto failure = ReadInto(fields.playerRank, ParseInt, parts[1], kRankPart)) return Unreadable(*failure);
  if (auto failure = ReadInto(fields.ownLineNumber, ParseInt, parts[2], kOwnRowPart)) {
    return Unreadable(*failure);
  }
  fields.ownMaterialKey = std::move(parts[3]);
  fields.infoText = std::move(parts[4]);
  // With 9 parts this is (9 - 5) / 2 = 2: parts[5] and parts[6] are the texts, parts[7] and
  // parts[8] their material keys. The count check above keeps the unsigned subtraction from
  // wrapping.
  const std::size_t rows = (parts.size() - kSubmitHeadParts) / 2;
  std::vector<std::string> texts;
  std::vector<std::string> materialKeys;
  texts.reserve(rows);
  materialKeys.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    texts.push_back(std::move(parts[kSubmitHeadParts + i]));
    materialKeys.push_back(std::move(parts[kSubmitHeadParts + rows + i]));
  }
  // Both lists are replaced whole and have equal length, so no row of an earlier reply stays
  // behind.
  fields.lineTexts = std::move(texts);
  fields.lineMaterialKeys = std::move(materialKeys);
  return {};
}

ReplyVerdict ParseOpponentReplyText(std::string_view reply, OpponentReply& fields) {
  std::vector<std::string> parts = Split(reply, kReplySeparator);
  if (parts.size() != kOpponentParts && parts.size() != kOpponentPartsWithExtra) {
    return Rejected(PartCount(parts.size(), "an opponent reply has 5 or 6"));
  }
  if (!IsNumberText(parts[3])) return Rejected(Named(kOpponentTimePart, kNotNumber));
  // These three texts are stored before the time is read, so an empty time leaves the new texts
  // beside the earlier time and line.
  fields.firstText = std::move(parts[0]);
  fields.materialKey = std::move(parts[1]);
  fields.secondText = std::move(parts[2]);
  if (auto failure = ReadInto(fields.time, ParseFloat, parts[3], kOpponentTimePart)) {
    return Unreadable(*failure);
  }
  fields.lineData = std::move(parts[4]);
  return {};
}
