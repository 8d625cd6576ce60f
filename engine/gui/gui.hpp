#pragma once
// The immediate-mode GUI, called from OnGUI. Rectangles are logical pixels
// with the origin at the top left and y down (pointer positions are the same
// pixels with y up). Controls draw in the Repaint pass; a Button reports the
// click in the MouseUp pass that completes a press begun on it, released
// inside it. Outside OnGUI the calls do nothing and return their defaults.

#include <string>
#include <string_view>

#include "engine/gui/gui_skin.hpp"
#include "engine/gui/gui_style.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"

namespace engine {

class Texture;

class GUI {
 public:
  static void Box(const Rect& position, std::string_view text);
  static void Box(const Rect& position, std::string_view text, const GUIStyle& style);
  static void Label(const Rect& position, std::string_view text);
  static void Label(const Rect& position, std::string_view text, const GUIStyle& style);
  static bool Button(const Rect& position, std::string_view text);
  static bool Button(const Rect& position, std::string_view text, const GUIStyle& style);
  // A one-line field with no length limit: clicking it takes the keyboard,
  // typed text is appended and backspace removes the last character. Returns
  // the text as edited.
  static std::string TextField(const Rect& position, std::string_view text);
  static std::string TextField(const Rect& position, std::string_view text, const GUIStyle& style);
  // The whole texture stretched over the rectangle, tinted by color. Null draws nothing.
  static void DrawTexture(const Rect& position, Texture* image);

  // The default skin until one is set in this OnGUI call (null sets it back);
  // null outside OnGUI.
  static GUISkin* skin();
  static void set_skin(GUISkin* skin);
  // Tints everything drawn after it, background and text.
  static Color color();
  static void set_color(const Color& color);
};

}  // namespace engine
