#pragma once
// A set of GUI styles: the four every control kind uses, and further styles
// looked up by name. Skin files (skins/*.json):
//
//   {"box": STYLE, "label": STYLE, "button": STYLE, "textField": STYLE,
//    "customStyles": [{"name": "title", ...STYLE keys}, ...]}
//   STYLE: {"fontSize": 12, "alignment": "MiddleCenter", "textColor": [r, g, b, a],
//           "backgroundColor": [...], "activeBackgroundColor": [...], "padding": [left, right, top, bottom]}
//
// Every key is optional; what a file leaves out keeps the default skin's
// value (custom styles start from the label style).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gui/gui_style.hpp"
#include "engine/scene/object.hpp"

namespace engine {

class GUISkin final : public Object {
 public:
  // The default skin.
  GUISkin();
  // Throws FormatError naming the key at fault.
  static std::unique_ptr<GUISkin> Parse(const std::string& bytes, const std::string& path);

  GUIStyle box;
  GUIStyle label;
  GUIStyle button;
  GUIStyle textField;
  std::vector<GUIStyle> customStyles;

  // A built-in style by its name ("box", "label", "button", "textField") or a
  // custom style; null when there is none.
  const GUIStyle* FindStyle(std::string_view name) const;
  // Like FindStyle, but a missing name logs an error and gives the label style.
  const GUIStyle& GetStyle(std::string_view name) const;
};

}  // namespace engine
