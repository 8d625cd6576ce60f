/*
 * Draws one font's characters into a single white texture with their coverage in alpha, and lays
 * out UTF-8 text as quads on it. FromBytes does the FreeType work once and keeps texture
 * coordinates, offsets and advance for each glyph, so FreeType is closed again before the font is
 * used. Layout then decodes the text, looks glyphs up through Find and shifts each line for its
 * alignment. Both sides measure in pixels with y up, glyph offsets being relative to the baseline.
 */
#include "engine/render/font.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/data/file_bytes.hpp"
#include "engine/scene/engine.hpp"

namespace engine::detail {

namespace {

constexpr int kAtlasSize = 512;
constexpr char kDataFont[] = "fonts/DejaVuSans.ttf";
constexpr char kSystemFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Printable ASCII and the upper part of Latin-1. FromBytes and Find share this test, and the loop
// in FromBytes stops at 256, so a wider range needs that loop changed too.
bool InAtlas(char32_t c) { return (c >= 32 && c < 127) || (c >= 160 && c < 256); }

// Decodes one UTF-8 sequence; a malformed one reads as U+FFFD and moves one byte on.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The top bits of the lead give the length: 0xC3 starts with 110, so two bytes. A stray
  // continuation byte gives 0.
  int length = lead < 0x80           ? 1
               : (lead >> 5) == 0x6  ? 2
               : (lead >> 4) == 0xE  ? 3
               : (lead >> 3) == 0x1E ? 4
                                     : 0;
  // Tested before reading further, so a sequence cut off by the end of the text is not read past
  // it.
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return 0xFFFD;
  }
  // The mask drops the length bits. For 0xC3 0xA9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
  char32_t code = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + static_cast<std::size_t>(i));
    if ((next >> 6) != 0x2) {
      // Only the lead is skipped, since the byte that broke the sequence may start a character of
      // its own.
      ++at;
      return 0xFFFD;
    }
    code = (code << 6) | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return code;
}

// Owns the FreeType library and one face. FreeType reads the font from the given bytes without
// copying them, so they must outlive the holder.
class FaceHolder {
 public:
  explicit FaceHolder(const std::string& bytes) {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face_) != 0) {
      // The destructor does not run when the constructor throws, so the library is released by
      // hand.
      FT_Done_FreeType(library_);
      throw std::runtime_error("the font file cannot be read");
    }
  }
  ~FaceHolder() {
    // The face goes first, because closing the library also frees the faces it still has.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  FaceHolder(const FaceHolder&) = delete;
  FaceHolder& operator=(const FaceHolder&) = delete;
  FT_Face face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace

std::unique_ptr<Font> Font::LoadDefault() {
  if (Engine* engine = Engine::TryCurrent()) {
    // Without a current engine, or when its data lacks the font, the system's copy is used.
    if (auto bytes = engine->data().Read(kDataFont)) return FromBytes(*bytes);
  }
  return FromBytes(ReadFileBytes(kSystemFont));
}

std::unique_ptr<Font> Font::FromBytes(const std::string& bytes) {
  FaceHolder holder(bytes);
  FT_Face face = holder.face();
  FT_Set_Pixel_Sizes(face, 0, kPixelSize);
  std::unique_ptr<Font> font(new Font());
  // FreeType gives these metrics in 1/64 pixel: 1216 means 19 pixels.
  font->ascent_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
  font->lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;

  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  // Starting at 1 and leaving one pixel after each glyph keeps filtered sampling from picking up a
  // neighbour.
  int penX = 1;
  int penY = 1;
  int rowHeight = 0;
  for (char32_t c = 0; c < 256; ++c) {
    if (!InAtlas(c) || FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const int w = static_cast<int>(slot->bitmap.width);
    const int h = static_cast<int>(slot->bitmap.rows);
    // Glyphs fill rows from left to right. At penX 500 a glyph 12 wide needs 513 pixels, so it
    // moves to a new row below the tallest glyph of this one.
    if (penX + w + 1 > kAtlasSize) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    // Stops before writing past the buffer; characters not reached keep their untouched entries.
    if (penY + h + 1 > kAtlasSize) break;
    // Bitmap rows lie pitch bytes apart, which can be more than w, so the source steps by pitch.
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The atlas's rows run from the top here; they are flipped below.
        coverage[static_cast<std::size_t>(penY + y) * kAtlasSize + static_cast<std::size_t>(penX + x)] =
            slot->bitmap.buffer[y * slot->bitmap.pitch + x];
      }
    }
    Glyph& glyph = font->glyphs_[c];
    const float size = static_cast<float>(kAtlasSize);
    // v runs up from the bottom while penY counts down from the top, so the glyph's lower edge
    // gets the smaller v: penY 1 and h 15 give 1 - 16 / 512 = 0.96875.
    glyph.uvMin = Vector2(static_cast<float>(penX) / size, 1.0f - static_cast<float>(penY + h) / size);
    glyph.uvMax = Vector2(static_cast<float>(penX + w) / size, 1.0f - static_cast<float>(penY) / size);
    // bitmap_top is the height of the top row above the baseline. A glyph with top 10 and h 14
    // reaches down to -4.
    glyph.offsetMin =
        Vector2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h));
    glyph.offsetMax =
        Vector2(static_cast<float>(slot->bitmap_left + w), static_cast<float>(slot->bitmap_top));
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }

  font->atlas_ = std::make_unique<Texture2D>(kAtlasSize, kAtlasSize);
  font->atlas_->set_name("font atlas");
  std::vector<Color> pixels(coverage.size());
  for (int y = 0; y < kAtlasSize; ++y) {
    for (int x = 0; x < kAtlasSize; ++x) {
      const std::uint8_t a =
          coverage[static_cast<std::size_t>(kAtlasSize - 1 - y) * kAtlasSize + static_cast<std::size_t>(x)];
      pixels[static_cast<std::size_t>(y) * kAtlasSize + static_cast<std::size_t>(x)] =
          Color(1.0f, 1.0f, 1.0f, static_cast<float>(a) / 255.0f);
    }
  }
  font->atlas_->SetPixels(pixels);
  return font;
}

// Characters outside the range, including U+FFFD from malformed text, show as a question mark.
const Glyph& Font::Find(char32_t character) const {
  return glyphs_[InAtlas(character) ? static_cast<std::size_t>(character) : static_cast<std::size_t>('?')];
}

TextLayout Font::Layout(std::string_view text, TextAlignment alignment, float lineSpacing) const {
  TextLayout layout;
  struct Line {
    std::size_t firstQuad;
    float width;
  };
  // One line exists from the start, so lines.back() is valid and empty text still gets the height
  // of a line.
  std::vector<Line> lines{{0, 0.0f}};
  const float step = lineHeight_ * lineSpacing;
  float penX = 0.0f;
  // The block's top is y 0 and text runs down into negative y, with the first baseline one ascent
  // below the top.
  float baseline = -ascent_;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t c = NextCodePoint(text, at);
    if (c == '\n') {
      lines.back().width = penX;
      lines.push_back({layout.quads.size(), 0.0f});
      penX = 0.0f;
      baseline -= step;
      continue;
    }
    const Glyph& glyph = Find(c);
    // A blank glyph such as the space has no width: it adds no quad but still moves the pen.
    if (glyph.offsetMax.x > glyph.offsetMin.x) {
      layout.quads.push_back({Vector2(penX + glyph.offsetMin.x, baseline + glyph.offsetMin.y),
                              Vector2(penX + glyph.offsetMax.x, baseline + glyph.offsetMax.y), glyph.uvMin,
                              glyph.uvMax});
    }
    penX += glyph.advance;
  }
  // No newline closes the last line, so its width is stored here.
  lines.back().width = penX;
  for (const Line& line : lines) layout.width = std::max(layout.width, line.width);
  // Shifting waits until the widest line is known. With widths 100 and 60, the second line moves
  // 20 when centred and 40 when aligned right.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float shift = alignment == TextAlignment::Left     ? 0.0f
                        : alignment == TextAlignment::Center ? (layout.width - lines[i].width) / 2.0f
                                                             : layout.width - lines[i].width;
    // A line's quads end where the next line's begin, so a line without quads gives an empty
    // range.
    const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstQuad : layout.quads.size();
    for (std::size_t q = lines[i].firstQuad; q < end; ++q) {
      layout.quads[q].min.x += shift;
      layout.quads[q].max.x += shift;
    }
  }
  // Spacing counts only between lines: three lines of height 20 at spacing 1.5 give 2 * 30 + 20 =
  // 80.
  layout.height = static_cast<float>(lines.size() - 1) * step + lineHeight_;
  return layout;
}

}  // namespace engine::detail
