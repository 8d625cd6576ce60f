#pragma once
// One prepared line of a text list: a child object named by the list's prefix and its number, showing
// its text through a label. Callers colour the label's renderer and find further elements inside the
// line (a flag) by name.

#include <string>

#include "engine/scene/ref.hpp"
#include "engine/scene/type_builder.hpp"
#include "widgets/vgui_element.hpp"
#include "widgets/vgui_label.hpp"

class VGUITextListLine : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<VGUITextListLine, VGUIElement>& type);

  // Shows the line with all its children, then gives the label the text; without a label it only
  // shows the line.
  void SetText(const std::string& text);
  // Without a label this fails with a NullReferenceError, which the engine reports.
  void SetLabelVisible(bool visible);

  engine::Ref<VGUILabel> label;
};
