#pragma once
// DejaVu Sans rasterised once by FreeType into one atlas texture (white,
// coverage in alpha), shared by text meshes and GUI text. The glyphs of
// printable ASCII and Latin-1 are in it; any other character shows as '?'.
// Metrics are in atlas pixels, y up from the baseline.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/render/text_alignment.hpp"
#include "engine/render/texture.hpp"

namespace engine::detail {

struct Glyph {
  Vector2 uvMin;
  Vector2 uvMax;
  // The bitmap's corner offsets from the pen position on the baseline.
  Vector2 offsetMin;
  Vector2 offsetMax;
  float advance = 0.0f;
};

// One glyph's place in laid-out text, in atlas pixels from the text's origin.
struct GlyphQuad {
  Vector2 min;
  Vector2 max;
  Vector2 uvMin;
  Vector2 uvMax;
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  // The block of lines: from the first line's ascender (y = 0) down to the
  // last line's descender (y = -height).
  float width = 0.0f;
  float height = 0.0f;
};

class Font {
 public:
  static constexpr int kPixelSize = 32;

  // The font from the data files (fonts/DejaVuSans.ttf) or, when they hold
  // none, from the system's fonts-dejavu-core. Throws std::runtime_error.
  static std::unique_ptr<Font> LoadDefault();
  static std::unique_ptr<Font> FromBytes(const std::string& bytes);

  Texture2D& atlas() { return *atlas_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  const Glyph& Find(char32_t character) const;

  // UTF-8 text, lines split at '\n', each line aligned within the widest;
  // lineSpacing scales the distance between baselines.
  TextLayout Layout(std::string_view text, TextAlignment alignment, float lineSpacing) const;

 private:
  Font() = default;

  std::unique_ptr<Texture2D> atlas_;
  std::array<Glyph, 256> glyphs_{};
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
};

}  // namespace engine::detail
