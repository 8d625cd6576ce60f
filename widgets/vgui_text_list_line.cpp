/*
 * Passes text and visibility on to the label; a line hidden earlier comes back with its next text.
 */
#include "widgets/vgui_text_list_line.hpp"

using namespace engine;

void VGUITextListLine::Describe(TypeBuilder<VGUITextListLine, VGUIElement>& type) {
  type.Name("VGUITextListLine").Field("label", &VGUITextListLine::label);
}

void VGUITextListLine::SetText(const std::string& text) {
  Show();
  if (label) label->SetText(text);
}

void VGUITextListLine::SetLabelVisible(bool visible) { label->SetVisible(visible); }
