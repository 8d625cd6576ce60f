#pragma once
// A text on a text mesh, optionally in upper case. The mesh is written only
// when the text changes, so a text written into the mesh by the scene stays
// until a different one is set.

#include <optional>
#include <string>

#include "engine/render/text_mesh.hpp"
#include "widgets/vgui_element.hpp"

class VGUILabel : public VGUIElement {
 public:
  static void Describe(engine::TypeBuilder<VGUILabel, VGUIElement>& type);

  static constexpr std::string_view kNoTextMeshError = "A label found no text mesh to use";

  // Finds the mesh first, then the element's own wake-up.
  void Awake() override;
  // The mesh on the label's own object, else one below it, else logs.
  void EnsureTextMesh();
  // Upper case (Unicode's simple mapping, engine::ToUpperCase) when asked for; the same text
  // again leaves the mesh untouched. Without a mesh the text is still kept.
  void SetText(const std::string& s);
  // The text last set (empty while none was set).
  std::string GetText() const { return text.value_or(std::string()); }

  // None until set: a first text that is empty still counts as a change.
  std::optional<std::string> text;
  engine::Ref<engine::TextMesh> textMesh;
  bool upperCase = false;
};
