#pragma once
// A column of texts in a fixed number of prepared lines. The lines are VGUITextListLine children named
// kLinePrefix followed by their number from 1 (the prefix is skipped, not compared); waking collects
// them, inactive ones included, into the slots their numbers give, whatever order the engine finds them
// in. A line whose name has no number after the prefix, or a number that gives no slot, is logged once
// and left out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"
#include "widgets/vgui_rendered_element.hpp"
#include "widgets/vgui_text_list_line.hpp"

class VGUITextList : public VGUIRenderedElement {
 public:
  // The naming of the line objects in the scene: "Line1", "Line2", ...
  static constexpr std::string_view kLinePrefix = "Line";

  static void Describe(engine::TypeBuilder<VGUITextList, VGUIRenderedElement>& type);

  // Builds the slots. It replaces the element's own wake-up: cachedTransform stays empty on a list.
  void Awake() override;

  // A negative index counts back from the end (-1 the last line) and never further back than the first.
  // An index at or beyond the count, or a slot that no line filled, logs an error and gives null.
  VGUITextListLine* GetLine(int i) const;
  int LineCount() const;
  // Line i shows text i; lines beyond the texts are hidden, texts beyond the lines are ignored.
  void SetLines(const std::vector<std::string>& texts);
  // The same for items that may be no text at all: such a line shows the empty text.
  void SetLinesFromArray(const std::vector<std::optional<std::string>>& items);
  void HideAll();

  // Slot i holds the line numbered i + 1; a slot that no line filled is empty, and the operations that
  // walk every slot pass over it.
  std::vector<engine::Ref<VGUITextListLine>> lines;

 private:
  // The slot of a line numbered n among count slots, or none when the number gives no slot.
  static std::optional<int> SlotOf(int n, int count);
  // The live line in slot i, or null.
  VGUITextListLine* LineAt(int i) const;
};
