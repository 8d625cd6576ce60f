#pragma once
// A button that steps a label through a fixed list of option texts. Next and
// Previous wrap around and remember the chosen index under prefsKey while
// remember is set; Start selects defaultIndex, then the remembered index.
//
// A negative index counts back from the end for the text shown (-1 the
// last, anything further back the first) and is kept as it is. An index at
// or beyond the number of options is never selected: Select ignores it, and
// Start keeps defaultIndex when the remembered index is one (the option list
// may have become shorter since it was saved). Without options nothing is
// selected and Next and Previous do nothing.

#include <string>
#include <vector>

#include "engine/scene/ref.hpp"
#include "widgets/vgui_button.hpp"
#include "widgets/vgui_label.hpp"

class VGUIOptionCycler : public VGUIButton {
 public:
  static void Describe(engine::TypeBuilder<VGUIOptionCycler, VGUIButton>& type);

  // Writes nothing to the store.
  void Start() override;
  // Writes nothing to the store.
  void Select(int i);
  void Next();
  void Previous();
  // Stores index under prefsKey when remember is set.
  void Save();
  int GetIndex() const { return index; }
  // The option shown for index; an IndexError when there is none.
  const std::string& GetSelected() const;

  // The remembered index under key, or defaultIndex when nothing is stored there.
  static int GetSaved(std::string key, int defaultIndex);

  std::vector<std::string> options;
  engine::Ref<VGUILabel> label;
  std::string prefsKey;
  int index = 0;
  bool remember = false;
  int defaultIndex = 0;

 private:
  int Count() const;
  // Select of the index `steps` further on, wrapped into the options, then Save.
  void Step(int steps);
  // The option at i by the negative-index rule, or null when i is at or beyond the end.
  const std::string* OptionAt(int i) const;
};
