#include "online/score_reply.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/errors.hpp"
#include "engine/core/number_text.hpp"
#include "engine/core/text_split.hpp"

using namespace engine;

namespace {

constexpr std::string_view kIntegerCharacters = "0123456789+-";
constexpr char kDecimalPoint = '.';
constexpr std::size_t kSubmitHeadParts = 5;
constexpr std::size_t kOpponentParts = 5;
constexpr std::size_t kOpponentPartsWithExtra = 6;

bool IsIntegerCharacter(char c) { return kIntegerCharacters.find(c) != std::string_view::npos; }

bool IsNumberCharacter(char c) { return c == kDecimalPoint || IsIntegerCharacter(c); }

template <typename Check>
bool AllPass(std::string_view text, Check check) {
  for (char c : text) {
    if (!check(c)) return false;
  }
  return true;
}

}  // namespace

bool IsIntegerText(std::string_view text) { return AllPass(text, IsIntegerCharacter); }

bool IsNumberText(std::string_view text) { return AllPass(text, IsNumberCharacter); }

ReplyParse ParseSubmitReplyText(std::string_view reply, SubmitReply& fields) {
  std::vector<std::string> parts = Split(reply, kReplySeparator);
  if (parts.size() < kSubmitHeadParts) return ReplyParse::Rejected;
  if (!IsNumberText(parts[0]) || !IsIntegerText(parts[1]) || !IsIntegerText(parts[2])) {
    return ReplyParse::Rejected;
  }
  try {
    fields.replyTime = ParseFloat(parts[0]);
    fields.playerRank = ParseInt(parts[1]);
    fields.ownLineNumber = ParseInt(parts[2]);
  } catch (const FormatError&) {
    return ReplyParse::Unreadable;
  } catch (const OverflowError&) {
    return ReplyParse::Unreadable;
  }
  fields.ownMaterialKey = std::move(parts[3]);
  fields.infoText = std::move(parts[4]);
  const std::size_t rows = (parts.size() - kSubmitHeadParts) / 2;
  std::vector<std::string> texts;
  std::vector<std::string> materialKeys;
  texts.reserve(rows);
  materialKeys.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) {
    texts.push_back(std::move(parts[kSubmitHeadParts + i]));
    materialKeys.push_back(std::move(parts[kSubmitHeadParts + rows + i]));
  }
  fields.lineTexts = std::move(texts);
  fields.lineMaterialKeys = std::move(materialKeys);
  return ReplyParse::Accepted;
}

ReplyParse ParseOpponentReplyText(std::string_view reply, OpponentReply& fields) {
  std::vector<std::string> parts = Split(reply, kReplySeparator);
  if (parts.size() != kOpponentParts && parts.size() != kOpponentPartsWithExtra) return ReplyParse::Rejected;
  if (!IsNumberText(parts[3])) return ReplyParse::Rejected;
  fields.firstText = std::move(parts[0]);
  fields.materialKey = std::move(parts[1]);
  fields.secondText = std::move(parts[2]);
  try {
    fields.time = ParseFloat(parts[3]);
  } catch (const FormatError&) {
    return ReplyParse::Unreadable;
  } catch (const OverflowError&) {
    return ReplyParse::Unreadable;
  }
  fields.lineData = std::move(parts[4]);
  return ReplyParse::Accepted;
}
