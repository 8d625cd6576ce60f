#pragma once
// The texts the immediate-mode GUI drew in its last Repaint pass, read back
// from its glyph quads (each quad's atlas place names its character), for
// tests of screens that draw with GUI::Label, Button and TextField. Needs
// the renderer, whose font the glyphs come from. Printable ASCII only; a
// space shows no glyph, so a gap wider than a third of the text's height
// reads as one space.

#include <string>
#include <vector>

#include "engine/math/rect.hpp"

namespace ui_test {

struct DrawnText {
  std::string text;
  // Around the text's glyphs, in GUI pixels.
  engine::Rect bounds;
};

// In drawing order. A text ends where the next glyph is not beside it on the same line (a gap wider
// than the text's height, or a step back or down), so separate controls read as separate texts.
std::vector<DrawnText> ReadDrawnTexts();

}  // namespace ui_test
