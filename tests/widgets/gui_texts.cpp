/*
 * Turns the glyph quads of the GUI back into strings by running the font lookup in reverse. Each
 * call first builds a table from atlas place to character, then walks the quads in drawing order
 * and looks each one up. A quad with no texture or no entry in the table is skipped and does not
 * end the text in progress. A glyph that is found is cut down to its ink and either joins the
 * latest text, whose bounds grow with it, or starts a new one.
 */
#include "tests/widgets/gui_texts.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

#include "engine/gui/gui_world.hpp"
#include "engine/render/font.hpp"
#include "engine/render/render_world.hpp"
#include "engine/scene/engine.hpp"

namespace ui_test {
namespace {

using engine::detail::Font;

// The character whose glyph sits at this atlas place.
class GlyphIndex {
 public:
  explicit GlyphIndex(Font& font) {
    for (char c = '!'; c <= '~'; ++c) {
      const engine::detail::Glyph& glyph = font.Find(static_cast<char32_t>(c));
      // The page is part of the key because glyphs on different pages can share the same
      // coordinates. Exact float keys work as long as the quad carries the glyph's uvMin
      // unchanged.
      places_[{&font.page(glyph.page), {glyph.uvMin.x, glyph.uvMin.y}}] = c;
    }
  }
  std::optional<char> Find(const engine::Texture* page, engine::Vector2 uvMin) const {
    const auto found = places_.find({page, {uvMin.x, uvMin.y}});
    if (found == places_.end()) return std::nullopt;
    return found->second;
  }

 private:
  std::map<std::pair<const engine::Texture*, std::pair<float, float>>, char> places_;
};

// The glyph's bitmap on the screen: its quad less the blank margin the quad takes in.
engine::Rect Ink(const engine::detail::ScreenQuad& quad) {
  // The uv width times the page size is the quad's width in atlas pixels, which gives the drawing
  // scale. If 20 atlas pixels are drawn 40 wide, a margin of 1 becomes 2 on each side and the ink
  // is 36 wide. The same margin is used vertically, so the scale must be equal both ways.
  const float atlasPixels = (quad.uvMax.x - quad.uvMin.x) * static_cast<float>(Font::kPageSize);
  const float margin = static_cast<float>(Font::kGlyphMargin) * quad.rect.width / atlasPixels;
  return engine::Rect(quad.rect.x + margin, quad.rect.y + margin, quad.rect.width - 2.0f * margin,
                      quad.rect.height - 2.0f * margin);
}

}  // namespace

std::vector<DrawnText> ReadDrawnTexts() {
  engine::detail::Engine& running = engine::detail::Engine::Current();
  const GlyphIndex index(running.GetSubsystem<engine::detail::RenderWorld>().font());
  std::vector<DrawnText> texts;
  for (const engine::detail::ScreenQuad& quad : running.GetSubsystem<engine::detail::GuiWorld>().drawn()) {
    if (!quad.texture) continue;
    const std::optional<char> character = index.Find(quad.texture->get(), quad.uvMin);
    if (!character) continue;
    const engine::Rect glyph = Ink(quad);
    bool beside = false;
    if (!texts.empty()) {
      const engine::Rect& last = texts.back().bounds;
      const float gap = glyph.xMin() - last.xMax();
      // For a text 12 high that ends at x 100, a glyph at 102 joins directly, one at 105 joins
      // after a space (5 is more than 12 / 3), and one at 112 starts a new text. The -1 lets
      // neighbouring glyphs overlap slightly.
      beside = gap > -1.0f && gap < last.height && std::fabs(glyph.yMax() - last.yMax()) < last.height;
      if (beside && gap > last.height / 3) texts.back().text += ' ';
    }
    if (!beside) {
      texts.push_back({std::string(1, *character), glyph});
      continue;
    }
    DrawnText& text = texts.back();
    text.text += *character;
    text.bounds = engine::Rect::MinMaxRect(
        std::min(text.bounds.xMin(), glyph.xMin()), std::min(text.bounds.yMin(), glyph.yMin()),
        std::max(text.bounds.xMax(), glyph.xMax()), std::max(text.bounds.yMax(), glyph.yMax()));
  }
  return texts;
}

}  // namespace ui_test
