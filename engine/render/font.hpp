#pragma once
// DejaVu Sans rasterised by FreeType into atlas pages (white, coverage in
// alpha), shared by text meshes and GUI text. A character DejaVu Sans lacks
// is taken from a fallback face, WenQuanYi Micro Hei, which covers Chinese,
// Japanese (kana and kanji) and Korean (every Hangul syllable): names come
// from players and from the score service in any script. Every character
// either face has is shown: the printable ASCII characters are rasterised at
// load, any other the first time a text needs it, into the last page with
// room; when that page is full a new one is opened. A glyph never moves and
// a page never changes size, so texture coordinates handed out once stay
// right however many glyphs come later (a mesh laid out before a page filled
// still draws as it did).
//
// Text is drawn far smaller than it is rasterised (a line of 8 screen
// pixels at scale 1 shows atlas glyphs at a fifth of their size), so a stroke
// one to three atlas pixels wide would fall between the screen's pixels, and
// a glyph as narrow as "l" would cover no pixel at all. So each page keeps
// kMipLevels halved copies on the GPU, each glyph's quad takes in a blank
// margin of kGlyphMargin atlas pixels on every side (it covers a screen
// pixel even for lines of 6 pixels, and that pixel samples the glyph's
// blended ink), and glyphs lie kGlyphGap apart, so that no sample of one
// glyph's quad, at any of those levels, reads another glyph's ink.
//
// Memory is bounded by the pages: at most kMaxPages of kPageSize squared
// RGBA pixels (1 MiB each on the CPU, a third more on the GPU for the halved
// copies). The whole of DejaVu Sans takes 24; the fallback has tens of
// thousands of characters, so a run that meets thousands of different ones
// can reach the bound, and from then on a character not yet placed shows the
// replacement glyph. Only
// characters a face has are kept, so the glyph table is bounded by the faces
// too.
//
// A character neither face has, and bytes that are not UTF-8, show one
// replacement glyph: DejaVu Sans's own U+FFFD, or a drawn box when the
// primary face has none. Metrics are those of the primary face, in atlas
// pixels, y up from the baseline; a fallback glyph sits on the same baseline.

#include <cstdint>
#include <memory>
#include <optional>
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
  // The bitmap's rectangle with its blank margin, on the page and as corner
  // offsets from the pen position on the baseline.
  Vector2 uvMin;
  Vector2 uvMax;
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

// Where a face's file is found: in the game's data first, else among the
// system's fonts, where the named Debian package puts it.
struct FontFile {
  const char* dataPath;
  const char* systemPath;
  // Named in the log when the file cannot be used.
  const char* package;
};

class Font {
 public:
  static constexpr int kPixelSize = 32;
  static constexpr int kPageSize = 512;
  static constexpr int kMaxPages = 32;
  // Two keep samples at most two texels apart down to lines of 5 pixels.
  static constexpr int kMipLevels = 2;
  static constexpr int kGlyphMargin = 2;
  // A bilinear sample at level L gives weight to pixels up to one and a half
  // of that level's texels (3 << (L - 1) atlas pixels, the last of them
  // excluded) past the point sampled, and that point can lie on the quad's
  // margin. Glyphs keep the same gap from the page's edges, where sampling
  // wraps around.
  static constexpr int kGlyphGap = kGlyphMargin + (3 << (kMipLevels - 1)) - 1;

  // DejaVu Sans, and WenQuanYi Micro Hei for the characters it lacks.
  static const FontFile kPrimaryFile;
  static const FontFile kFallbackFile;

  // The game's font: Load with the two files above.
  static std::unique_ptr<Font> LoadDefault();
  // A primary face that cannot be read throws std::runtime_error. A fallback
  // that cannot be read does not stop the game: it is logged (once, here)
  // and the font goes on without it, its characters showing the replacement.
  static std::unique_ptr<Font> Load(const FontFile& primary, const FontFile& fallback);
  // The faces' file contents (a collection's first face). maxPages (1 to
  // kMaxPages) lowers the bound, for tests of a full atlas.
  static std::unique_ptr<Font> FromBytes(std::string bytes,
                                         std::optional<std::string> fallbackBytes = std::nullopt,
                                         int maxPages = kMaxPages);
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
  bool hasFallback() const { return fallback_ != nullptr; }

  // The glyph of a character, rasterised now if it is new, from the primary
  // face or else the fallback; the replacement glyph for a character neither
  // has or one that no longer fits.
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
    int penX = kGlyphGap;
    int penY = kGlyphGap;
    int height = 0;
  };

  Font(std::unique_ptr<Face> primary, std::unique_ptr<Face> fallback, int maxPages);
  // Reserves a w x h place kGlyphGap blank pixels from anything else; false
  // when the pages are full. Sets page, x and y (from the page's top).
  bool Reserve(int w, int h, int& page, int& x, int& y) const;
  // Copies a top-row-first coverage bitmap (pitch bytes a row) into the
  // atlas and describes it; false when there is no room left.
  bool Store(const unsigned char* coverage, int pitch, int w, int h, int left, int top, float advance,
             Glyph& glyph) const;
  // The face's glyph of a character it has; false when it cannot be
  // rasterised or placed.
  bool Rasterise(const Face& face, unsigned int glyphIndex, Glyph& glyph) const;
  Glyph DrawBox() const;

  std::unique_ptr<Face> face_;
  std::unique_ptr<Face> fallback_;  // none when it could not be read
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
