/*
 * Builds the default skin in the constructor and lays a JSON skin file over it. Parse starts from
 * a fresh default skin and hands each style object to ApplyStyle, which overwrites just the fields
 * its keys name. Unknown keys and values of the wrong shape throw FormatError, and the unfinished
 * skin is freed by its unique_ptr, so a caller gets a finished skin or an exception. FindStyle
 * serves both GetStyle and Parse's check for names already taken.
 */
#include "engine/gui/gui_skin.hpp"

#include <array>
#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"

namespace engine {

namespace {

// The spellings a skin file may use; they are compared exactly, so case matters.
constexpr std::array<std::pair<std::string_view, TextAnchor>, 9> kAnchors{{
    {"UpperLeft", TextAnchor::UpperLeft},
    {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight},
    {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter},
    {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft},
    {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

GUIStyle MakeStyle(std::string name, TextAnchor alignment, Color background, Color activeBackground) {
  GUIStyle style;
  style.name = std::move(name);
  style.alignment = alignment;
  style.backgroundColor = background;
  style.activeBackgroundColor = activeBackground;
  return style;
}

Color ReadColor(const nlohmann::json& value, const std::string& where) {
  // The upper limit of four also keeps the loop below inside c.
  if (!value.is_array() || value.size() < 3 || value.size() > 4) {
    throw FormatError(where + ": a colour is [r, g, b] or [r, g, b, a]");
  }
  // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
  float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) throw FormatError(where + ": colour channels are numbers");
    c[i] = value[i].get<float>();
  }
  return Color(c[0], c[1], c[2], c[3]);
}

// The where text grows with each level, so an error can read "customStyles[2].textColor: ...".
// named is true for custom styles; for the four built-in ones a "name" key ends in the unknown-key
// error, which keeps the names FindStyle looks for fixed.
void ApplyStyle(GUIStyle& style, const nlohmann::json& value, const std::string& where, bool named) {
  if (!value.is_object()) throw FormatError(where + ": a style is a JSON object");
  for (const auto& [key, item] : value.items()) {
    const std::string at = where + "." + key;
    if (key == "name" && named) {
      if (!item.is_string() || item.get<std::string>().empty())
        throw FormatError(at + ": a style needs a name");
      style.name = item.get<std::string>();
    } else if (key == "fontSize") {
      // The type is tested first because get on a non-number would throw the library's own
      // exception instead of FormatError. Zero and negative sizes are refused.
      if (!item.is_number() || !(item.get<double>() > 0.0) || !std::isfinite(item.get<double>())) {
        throw FormatError(at + ": the font size is a positive number");
      }
      style.fontSize = item.get<float>();
    } else if (key == "alignment") {
      // A value that is not a string becomes an empty name, which matches no anchor and so ends in
      // the same error as a misspelt one.
      const std::string name = item.is_string() ? item.get<std::string>() : std::string();
      bool known = false;
      for (const auto& [anchorName, anchor] : kAnchors) {
        if (anchorName == name) {
          style.alignment = anchor;
          known = true;
        }
      }
      if (!known) throw FormatError(at + ": expected UpperLeft, UpperCenter ... LowerRight");
    } else if (key == "textColor") {
      style.textColor = ReadColor(item, at);
    } else if (key == "backgroundColor") {
      style.backgroundColor = ReadColor(item, at);
    } else if (key == "activeBackgroundColor") {
      style.activeBackgroundColor = ReadColor(item, at);
    } else if (key == "padding") {
      if (!item.is_array() || item.size() != 4)
        throw FormatError(at + ": padding is [left, right, top, bottom]");
      for (const auto& side : item) {
        // A number written with a decimal point is a float to the library, so 4 passes and 4.0 is
        // refused.
        if (!side.is_number_integer()) throw FormatError(at + ": padding is four integers");
      }
      style.padding = {item[0].get<int>(), item[1].get<int>(), item[2].get<int>(), item[3].get<int>()};
    } else {
      throw FormatError(at + ": unknown key");
    }
  }
}

}  // namespace

// The names given here are the ones FindStyle matches. Box and label have equal normal and active
// backgrounds, as they are never drawn active; button and textField get a lighter one for the
// pressed or focused state.
GUISkin::GUISkin()
    : box(MakeStyle("box", TextAnchor::UpperCenter, Color(0.0f, 0.0f, 0.0f, 0.6f),
                    Color(0.0f, 0.0f, 0.0f, 0.6f))),
      label(MakeStyle("label", TextAnchor::UpperLeft, Color::clear(), Color::clear())),
      button(MakeStyle("button", TextAnchor::MiddleCenter, Color(0.25f, 0.25f, 0.3f, 0.95f),
                       Color(0.45f, 0.45f, 0.55f, 1.0f))),
      textField(MakeStyle("textField", TextAnchor::MiddleLeft, Color(0.1f, 0.1f, 0.1f, 0.95f),
                          Color(0.15f, 0.15f, 0.2f, 1.0f))) {
  set_name("default skin");
}

std::unique_ptr<GUISkin> GUISkin::Parse(const std::string& bytes, const std::string& path) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& error) {
    // Turns the library's exception into FormatError, so callers have one type to catch for a bad
    // file.
    throw FormatError(std::string("not valid JSON: ") + error.what());
  }
  if (!document.is_object()) throw FormatError("a skin file holds one JSON object");
  auto skin = std::make_unique<GUISkin>();
  // The path serves as the skin's name, which GetStyle puts in its error message.
  skin->set_name(path);
  for (const auto& [key, value] : document.items()) {
    if (key == "box") {
      ApplyStyle(skin->box, value, key, false);
    } else if (key == "label") {
      ApplyStyle(skin->label, value, key, false);
    } else if (key == "button") {
      ApplyStyle(skin->button, value, key, false);
    } else if (key == "textField") {
      ApplyStyle(skin->textField, value, key, false);
    } else if (key == "customStyles") {
      if (!value.is_array()) throw FormatError("customStyles: an array of styles");
      for (std::size_t i = 0; i < value.size(); ++i) {
        GUIStyle style = skin->label;
        // The copy brings the name "label" with it. Without the clear, an entry with no name would
        // be reported as a taken name instead of a missing one.
        style.name.clear();
        const std::string where = "customStyles[" + std::to_string(i) + "]";
        ApplyStyle(style, value[i], where, true);
        if (style.name.empty()) throw FormatError(where + ": a custom style needs a name");
        // The search covers the built-in styles and the custom ones added so far, so a custom
        // "box" or a second "title" is refused.
        if (skin->FindStyle(style.name) != nullptr)
          throw FormatError(where + ": the name '" + style.name + "' is taken");
        skin->customStyles.push_back(std::move(style));
      }
    } else {
      throw FormatError("unknown key '" + key + "'");
    }
  }
  return skin;
}

// Built-in styles are searched first, and the first match wins. The result points into this skin,
// so adding to customStyles can leave a pointer to a custom style dangling.
const GUIStyle* GUISkin::FindStyle(std::string_view name) const {
  for (const GUIStyle* style : {&box, &label, &button, &textField}) {
    if (style->name == name) return style;
  }
  for (const GUIStyle& style : customStyles) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
  if (const GUIStyle* style = FindStyle(name)) return *style;
  // The parameter hides the inherited name(), hence this->. Drawing can go on with the label style
  // after the error.
  Debug::LogError("GUI skin '" + this->name() + "' has no style named '" + std::string(name) + "'");
  return label;
}

}  // namespace engine
