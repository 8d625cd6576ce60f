/*
 * Draws characters from font files into shared atlas pages and lays text out as textured quads
 * over them. Load and FromBytes wrap font bytes in FreeType faces; the constructor then sets the
 * pixel size, makes the first page and preloads printable ASCII. Any other character is drawn the
 * first time Find meets it, passing through Rasterise, Store and Reserve, and is then cached. So
 * Layout, although const, can add glyphs and pages, and its quads name the page they sample.
 */
#include "engine/render/font.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/debug.hpp"
#include "engine/core/utf8.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/scene/engine.hpp"

namespace engine::detail {

namespace {

constexpr char32_t kFirstPreloaded = 32;
constexpr char32_t kLastPreloaded = 126;

// Gives every Font its own number; being atomic, it stays unique even when fonts are built on
// several threads.
std::atomic<std::uint64_t> nextSerial{1};

std::unique_ptr<Texture2D> BlankPage(int number) {
  auto page = std::make_unique<Texture2D>(Font::kPageSize, Font::kPageSize, Font::kMipLevels);
  page->set_name("font atlas " + std::to_string(number));
  // Transparent white, not transparent black: filtering at a glyph's edge then blends only alpha
  // and leaves no dark fringe.
  page->SetPixels(std::vector<Color>(static_cast<std::size_t>(Font::kPageSize) * Font::kPageSize,
                                     Color(1.0f, 1.0f, 1.0f, 0.0f)));
  return page;
}

// The file from the game's data when it holds one, else from the system's fonts; throws DataError.
std::string ReadFontFile(const FontFile& file) {
  // Without a running engine, or when its data lacks the file, the system path is read instead.
  if (Engine* engine = Engine::TryCurrent()) {
    if (auto bytes = engine->data().Read(file.dataPath)) return std::move(*bytes);
  }
  return ReadFileBytes(file.systemPath);
}

}  // namespace

const FontFile Font::kPrimaryFile{"fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                  "fonts-dejavu-core"};
// A .ttc holds several faces; Face opens the one at index 0.
const FontFile Font::kFallbackFile{"fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                   "fonts-wqy-microhei"};

// FreeType reads the font file in place, so the bytes live as long as the face.
struct Font::Face {
  // A constructor that throws never runs its destructor, so the library is released by hand when
  // the face cannot be opened.
  explicit Face(std::string fontBytes) : bytes(std::move(fontBytes)) {
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
      FT_Done_FreeType(library);
      throw std::runtime_error("the font file cannot be read");
    }
  }
  ~Face() {
    // The face goes before the library that owns it. The bytes are a member, so they outlive this
    // body and are still there while FreeType closes the face.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  // A copy would release the same handles twice, and its face would point into the other object's
  // bytes.
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  std::string bytes;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

std::unique_ptr<Font> Font::LoadDefault() { return Load(kPrimaryFile, kFallbackFile); }

// A primary font that fails ends the load with its exception; a failing fallback only costs a
// warning and leaves fallbackFace null, which Find checks for.
std::unique_ptr<Font> Font::Load(const FontFile& primary, const FontFile& fallback) {
  auto primaryFace = std::make_unique<Face>(ReadFontFile(primary));
  std::unique_ptr<Face> fallbackFace;
  try {
    fallbackFace = std::make_unique<Face>(ReadFontFile(fallback));
  } catch (const std::runtime_error& error) {
    Debug::LogWarning(std::string("The fallback font ") + fallback.systemPath + " cannot be used (" +
                      error.what() + "): characters that the game's font lacks show as boxes; " +
                      fallback.package + " installs it");
  }
  return std::unique_ptr<Font>(new Font(std::move(primaryFace), std::move(fallbackFace), kMaxPages));
}

// Unlike Load, this lets unreadable fallback bytes throw. A maxPages of 0 becomes 1, because the
// constructor makes the first page in any case.
std::unique_ptr<Font> Font::FromBytes(std::string bytes, std::optional<std::string> fallbackBytes,
                                      int maxPages) {
  auto primaryFace = std::make_unique<Face>(std::move(bytes));
  auto fallbackFace = fallbackBytes ? std::make_unique<Face>(std::move(*fallbackBytes)) : nullptr;
  return std::unique_ptr<Font>(
      new Font(std::move(primaryFace), std::move(fallbackFace), std::clamp(maxPages, 1, kMaxPages)));
}

Font::Font(std::unique_ptr<Face> primary, std::unique_ptr<Face> fallback, int maxPages)
    : face_(std::move(primary)), fallback_(std::move(fallback)), maxPages_(maxPages), serial_(nextSerial++) {
  FT_Face face = face_->face;
  FT_Set_Pixel_Sizes(face, 0, kPixelSize);
  if (fallback_) FT_Set_Pixel_Sizes(fallback_->face, 0, kPixelSize);
  // FreeType gives these metrics in 64ths of a pixel: 1216 means 19 pixels. Only the primary face
  // sets them, so a fallback character never changes the line spacing.
  ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
  // Reserve hands out space on the last page, so one must exist before the first Find.
  pages_.push_back(BlankPage(0));
  for (char32_t c = kFirstPreloaded; c <= kLastPreloaded; ++c) Find(c);
  // Index 0 is FreeType's sign that the face has no such character.
  const FT_UInt ownReplacement = FT_Get_Char_Index(face, kReplacementCharacter);
  if (ownReplacement == 0 || !Rasterise(*face_, ownReplacement, replacement_)) replacement_ = DrawBox();
  // Bad bytes decode to U+FFFD: they show the same glyph as a missing character, never the fallback's.
  glyphs_.emplace(kReplacementCharacter, replacement_);
}

// Defined here because destroying the Face pointers needs the complete type.
Font::~Font() = default;

const Glyph& Font::Find(char32_t character) const {
  if (auto known = glyphs_.find(character); known != glyphs_.end()) return known->second;
  const Face* face = face_.get();
  FT_UInt index = FT_Get_Char_Index(face->face, character);
  if (index == 0 && fallback_) {
    face = fallback_.get();
    index = FT_Get_Char_Index(face->face, character);
  }
  // Missing characters are not kept: there may be any number of them.
  if (index == 0) return replacement_;
  Glyph glyph;
  // A glyph that cannot be loaded or finds no room is cached as the replacement, so it is not
  // tried again at every use.
  if (!Rasterise(*face, index, glyph)) glyph = replacement_;
  return glyphs_.emplace(character, glyph).first->second;
}

bool Font::Rasterise(const Face& source, unsigned int glyphIndex, Glyph& glyph) const {
  FT_Face face = source.face;
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER) != 0) return false;
  // The slot belongs to the face and is overwritten by the next load, so Store copies its pixels
  // at once.
  const FT_GlyphSlot slot = face->glyph;
  return Store(slot->bitmap.buffer, slot->bitmap.pitch, static_cast<int>(slot->bitmap.width),
               static_cast<int>(slot->bitmap.rows), slot->bitmap_left, slot->bitmap_top,
               static_cast<float>(slot->advance.x) / 64.0f, glyph);
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph. Were a page 100 wide
// with a gap of 2, a glyph 20 wide at penX 80 would need 102 and so start a new shelf.
bool Font::Reserve(int w, int h, int& page, int& x, int& y) const {
  if (w + 2 * kGlyphGap > kPageSize || h + 2 * kGlyphGap > kPageSize) return false;
  if (shelf_.penX + w + kGlyphGap > kPageSize) {
    shelf_.penX = kGlyphGap;
    shelf_.penY += shelf_.height + kGlyphGap;
    shelf_.height = 0;
  }
  if (shelf_.penY + h + kGlyphGap > kPageSize) {
    // With every page in use the glyph is refused, yet a lower one may still fit on this shelf
    // later.
    if (pageCount() == maxPages_) return false;
    pages_.push_back(BlankPage(pageCount()));
    shelf_ = Shelf{};
  }
  page = pageCount() - 1;
  x = shelf_.penX;
  y = shelf_.penY;
  shelf_.penX += w + kGlyphGap;
  shelf_.height = std::max(shelf_.height, h);
  return true;
}

// Changes glyph only on success. The pitch is the byte distance between rows, which may exceed w;
// top is the height of the bitmap's upper edge above the baseline.
bool Font::Store(const unsigned char* coverage, int pitch, int w, int h, int left, int top, float advance,
                 Glyph& glyph) const {
  Glyph stored;
  stored.advance = advance;
  // A glyph without ink (a space) keeps an empty rectangle, and so no quad.
  if (w > 0 && h > 0) {
    int x = 0;
    int y = 0;
    if (!Reserve(w, h, stored.page, x, y)) return false;
    Texture2D& texture = *pages_[static_cast<std::size_t>(stored.page)];
    for (int row = 0; row < h; ++row) {
      for (int column = 0; column < w; ++column) {
        const float alpha = static_cast<float>(coverage[row * pitch + column]) / 255.0f;
        // The bitmap's rows run from the top, the texture's from the bottom.
        texture.SetPixel(x + column, kPageSize - 1 - (y + row), Color(1.0f, 1.0f, 1.0f, alpha));
      }
    }
    // The margin widens the quad and its texture rectangle alike, keeping one texel per pixel
    // while including the soft filtered edge. It must not exceed kGlyphGap, or a neighbour's ink
    // would show.
    constexpr float kMargin = static_cast<float>(kGlyphMargin);
    stored.offsetMin = Vector2(static_cast<float>(left) - kMargin, static_cast<float>(top - h) - kMargin);
    stored.offsetMax = Vector2(static_cast<float>(left + w) + kMargin, static_cast<float>(top) + kMargin);
    const float size = static_cast<float>(kPageSize);
    // y counts down from the page's top but v counts up. On a page of 100 with y 10, h 20 and
    // margin 1, v runs from 0.69 to 0.91.
    stored.uvMin = Vector2((static_cast<float>(x) - kMargin) / size,
                           1.0f - (static_cast<float>(y + h) + kMargin) / size);
    stored.uvMax = Vector2((static_cast<float>(x + w) + kMargin) / size,
                           1.0f - (static_cast<float>(y) - kMargin) / size);
  }
  glyph = stored;
  return true;
}

Glyph Font::DrawBox() const {
  // A hollow box of about capital height, the common sign of a missing glyph.
  constexpr int kStroke = 2;
  constexpr int kBearing = 2;
  const int w = kPixelSize / 2;
  const int h = static_cast<int>(std::lround(kPixelSize * 0.7));
  std::vector<unsigned char> coverage(static_cast<std::size_t>(w * h), 0);
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      const bool edge = row < kStroke || row >= h - kStroke || column < kStroke || column >= w - kStroke;
      if (edge) coverage[static_cast<std::size_t>(row * w + column)] = 255;
    }
  }
  // Passing h as top stands the box on the baseline, and the advance leaves kBearing pixels free
  // on both sides.
  Glyph box;
  // Drawn at load, when the first page has room for it.
  Store(coverage.data(), w, w, h, kBearing, h, static_cast<float>(w + 2 * kBearing), box);
  return box;
}

TextLayout Font::Layout(std::string_view text, TextAlignment alignment, float lineSpacing) const {
  TextLayout layout;
  struct Line {
    std::size_t firstQuad;
    float width;
  };
  // Starting with one line gives empty text the height of one line, with no width and no quads.
  std::vector<Line> lines{{0, 0.0f}};
  const float step = lineHeight_ * lineSpacing;
  float penX = 0.0f;
  // The block's top is y = 0 and text runs downwards, so baselines are negative.
  float baseline = -ascent_;
  // DecodeUtf8 moves at past the bytes it reads, so the loop has no step of its own.
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = DecodeUtf8(text, at);
    if (c == '\n') {
      lines.back().width = penX;
      lines.push_back({layout.quads.size(), 0.0f});
      penX = 0.0f;
      baseline -= step;
      continue;
    }
    const Glyph& glyph = Find(c);
    if (glyph.offsetMax.x > glyph.offsetMin.x && glyph.offsetMax.y > glyph.offsetMin.y) {
      layout.quads.push_back({Vector2(penX + glyph.offsetMin.x, baseline + glyph.offsetMin.y),
                              Vector2(penX + glyph.offsetMax.x, baseline + glyph.offsetMax.y), glyph.uvMin,
                              glyph.uvMax, glyph.page});
    }
    // Spaces add no quad but still move the pen, so trailing ones count towards the line's width.
    penX += glyph.advance;
  }
  lines.back().width = penX;
  for (const Line& line : lines) layout.width = std::max(layout.width, line.width);
  // Alignment waits until the widest line is known. For widths 100 and 60, the second line shifts
  // by 20 when centred and by 40 when right-aligned.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float shift = alignment == TextAlignment::Left     ? 0.0f
                        : alignment == TextAlignment::Center ? (layout.width - lines[i].width) / 2.0f
                                                             : layout.width - lines[i].width;
    const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstQuad : layout.quads.size();
    for (std::size_t q = lines[i].firstQuad; q < end; ++q) {
      layout.quads[q].min.x += shift;
      layout.quads[q].max.x += shift;
    }
  }
  // lineSpacing stretches only the steps between lines: three lines of height 20 at spacing 1.5
  // give 2 * 30 + 20 = 80.
  layout.height = static_cast<float>(lines.size() - 1) * step + lineHeight_;
  return layout;
}

}  // namespace engine::detail
