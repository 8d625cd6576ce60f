/*
 * Keeps the last text set and copies it to a text mesh, which is looked up at wake-up and again by
 * SetText while none is known.
 */
#include "widgets/vgui_label.hpp"

#include "engine/core/debug.hpp"
#include "engine/core/upper_case.hpp"
#include "engine/scene/type_builder.hpp"

void VGUILabel::Describe(engine::TypeBuilder<VGUILabel, VGUIElement>& type) {
  type.Name("VGUILabel")
      .Field("text", &VGUILabel::text)
      .Field("textMesh", &VGUILabel::textMesh)
      .Field("upperCase", &VGUILabel::upperCase);
}

void VGUILabel::Awake() {
  if (!textMesh) EnsureTextMesh();
  VGUIElement::Awake();
}

void VGUILabel::EnsureTextMesh() {
  textMesh = GetComponent<engine::TextMesh>();
  if (!textMesh) textMesh = GetComponentInChildren<engine::TextMesh>();
  if (!textMesh) engine::Debug::LogError(kNoTextMeshError);
}

void VGUILabel::SetText(const std::string& s) {
  std::string shown = upperCase ? engine::ToUpperCase(s) : s;
  // Compared after the case change: with upperCase set, "go" following "GO" is the same text and
  // nothing is written.
  if (text == shown) return;
  if (!textMesh) EnsureTextMesh();
  if (textMesh) textMesh->text = shown;
  text = std::move(shown);
}
