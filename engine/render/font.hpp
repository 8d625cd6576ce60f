#pragma once
// DejaVu Sans rasterised by FreeType into atlas pages (white, coverage in
// alpha), shared by text meshes and GUI text. Every character the font has
// is shown: the printable ASCII characters are rasterised at load, any other
// the first time a text needs it, into the last page with room; when that
// page is full a new one is opened. A glyph never moves and a page never
// changes size, so texture coordinates handed out once stay right however
// many glyphs come later (a mesh laid out before a page filled still draws
// as it did).
//
// Memory is bounded by the pages: at most kMaxPages of kPageSize squared
// RGBA pixels (1 MiB each on the CPU, the same on the GPU). The whole of
// DejaVu Sans takes 16, so with the game's font the bound is never met;
// once it is, a character not yet placed shows the replacement glyph. Only
// characters the font has are kept, so the glyph table is bounded by the
// font too.
//
// A character the font lacks, and bytes that are not UTF-8, show one
// replacement glyph: the font's own U+FFFD, or a drawn box when it has none.
// Metrics are in atlas pixels, y up from the baseline.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/vector2.hpp"
#include "engine/render/text_alignment.hpp"
#include "engine/render/texture.hpp"

namespace engine::detail {

struct Glyph {
  // The atlas page that holds the bitmap.
  int page = 0;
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
  int page = 0;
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
  static constexpr int kPageSize = 512;
  static constexpr int kMaxPages = 24;

  // The font from the data files (fonts/DejaVuSans.ttf) or, when they hold
  // none, from the system's fonts-dejavu-core. Throws std::runtime_error.
  static std::unique_ptr<Font> LoadDefault();
  // maxPages (1 to kMaxPages) lowers the bound, for tests of a full atlas.
  static std::unique_ptr<Font> FromBytes(std::string bytes, int maxPages = kMaxPages);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  Texture2D& page(int index) { return *pages_.at(static_cast<std::size_t>(index)); }
  // Unique to this font object, so a mesh laid out by one font is not
  // mistaken for one laid out by another (each places glyphs its own way).
  std::uint64_t serial() const { return serial_; }
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }

  // The glyph of a character, rasterised now if it is new; the replacement
  // glyph for a character the font lacks or one that no longer fits.
  // Const because the atlas is a cache of the font's glyphs: what a
  // character looks like never changes.
  const Glyph& Find(char32_t character) const;
  const Glyph& replacement() const { return replacement_; }

  // UTF-8 text, lines split at '\n', each line aligned within the widest;
  // lineSpacing scales the distance between baselines.
  TextLayout Layout(std::string_view text, TextAlignment alignment, float lineSpacing) const;

 private:
  struct Face;
  // Where the next bitmap goes on the last page: shelves from its top.
  struct Shelf {
    int penX = 1;
    int penY = 1;
    int height = 0;
  };

  Font(std::string bytes, int maxPages);
  // Reserves a w x h place with a blank pixel around it; false when the
  // pages are full. Sets page, x and y (from the page's top).
  bool Reserve(int w, int h, int& page, int& x, int& y) const;
  // Copies a top-row-first coverage bitmap (pitch bytes a row) into the
  // atlas and describes it; false when there is no room left.
  bool Store(const unsigned char* coverage, int pitch, int w, int h, int left, int top, float advance,
             Glyph& glyph) const;
  // The face's glyph of a character the font has; false when it cannot be
  // rasterised or placed.
  bool Rasterise(unsigned int glyphIndex, Glyph& glyph) const;
  Glyph DrawBox() const;

  std::unique_ptr<Face> face_;
  int maxPages_;
  std::uint64_t serial_;
  float ascent_ = 0.0f;
  float lineHeight_ = 0.0f;
  Glyph replacement_;
  mutable std::vector<std::unique_ptr<Texture2D>> pages_;
  mutable Shelf shelf_;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace engine::detail
