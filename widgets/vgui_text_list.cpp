/*
 * Waking turns the line objects found below the list into slots ordered by the number in their
 * names, and the other operations work on those slots by index. A slot may be empty, because no
 * line claimed it or its line was destroyed, so LineAt hands out null and its callers test for it.
 */
#include "widgets/vgui_text_list.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/debug.hpp"
#include "engine/core/number_text.hpp"
#include "engine/scene/game_object.hpp"

using namespace engine;

namespace {

constexpr std::string_view kMisnamedLineError = "Text list line misnamed: ";
constexpr std::string_view kMisnamedLineClosing =
    " (needs the prefix and a line number from 1 to the line count)";
static_assert(kMisnamedLineError.size() == 25);

}  // namespace

void VGUITextList::Describe(TypeBuilder<VGUITextList, VGUIRenderedElement>& type) {
  type.Name("VGUITextList");
}

std::optional<int> VGUITextList::SlotOf(int n, int count) {
  // In 64 bits: n - 1 of the smallest int does not fit an int.
  std::int64_t slot = std::int64_t{n} - 1;
  // A number below 1 counts back from the end: with 5 lines, 0 gives slot 4 and -4 gives slot 0,
  // while -5 gives -6 + 5 = -1, which is no slot.
  if (slot < 0) slot += count;
  if (slot < 0 || slot >= count) return std::nullopt;
  return static_cast<int>(slot);
}

void VGUITextList::Awake() {
  const std::vector<VGUITextListLine*> found = GetComponentsInChildren<VGUITextListLine>(true);
  const int count = static_cast<int>(found.size());
  // Sized by the lines found, misnamed ones included, so each misnamed line leaves a slot empty.
  lines.assign(found.size(), Ref<VGUITextListLine>());
  for (VGUITextListLine* line : found) {
    const std::string& name = line->name();
    int number = 0;
    std::optional<int> slot;
    // The length test comes first because substr throws when it starts beyond the end of the name.
    if (name.size() >= kLinePrefix.size() &&
        TryParseInt(std::string_view(name).substr(kLinePrefix.size()), number)) {
      slot = SlotOf(number, count);
    }
    if (!slot) {
      Debug::LogError(std::string(kMisnamedLineError) + name + std::string(kMisnamedLineClosing));
      continue;
    }
    // Of two lines that give the same slot, the one found later stays.
    lines[static_cast<std::size_t>(*slot)] = line;
  }
}

VGUITextListLine* VGUITextList::LineAt(int i) const { return lines[static_cast<std::size_t>(i)].get(); }

VGUITextListLine* VGUITextList::GetLine(int i) const {
  const int count = LineCount();
  // With 5 lines, -1 becomes 4 and -9 becomes 0; in an empty list 0 still fails the test below.
  const int index = i < 0 ? std::max(count + i, 0) : i;
  if (index >= count) {
    Debug::LogError("Text list '" + name() + "' has no line at index " + std::to_string(i) + " (" +
                    std::to_string(count) + " lines)");
    return nullptr;
  }
  VGUITextListLine* line = LineAt(index);
  if (line == nullptr) {
    Debug::LogError("Text list '" + name() + "' has no line in slot " + std::to_string(index));
  }
  return line;
}

int VGUITextList::LineCount() const { return static_cast<int>(lines.size()); }

void VGUITextList::SetLines(const std::vector<std::string>& texts) {
  for (int i = 0; i < LineCount(); ++i) {
    VGUITextListLine* line = LineAt(i);
    if (line == nullptr) continue;
    if (static_cast<std::size_t>(i) < texts.size()) {
      line->SetText(texts[static_cast<std::size_t>(i)]);
    } else {
      line->Hide();
    }
  }
}

void VGUITextList::SetLinesFromArray(const std::vector<std::optional<std::string>>& items) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const std::optional<std::string>& item : items) texts.push_back(item.value_or(std::string()));
  SetLines(texts);
}

void VGUITextList::HideAll() {
  for (int i = 0; i < LineCount(); ++i) {
    if (VGUITextListLine* line = LineAt(i)) line->Hide();
  }
}
