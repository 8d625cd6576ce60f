// The font's atlas: glyphs made on demand from the game's font or its
// fallback, pages that never move a glyph, and one replacement glyph for
// whatever cannot be shown.

#include "engine/render/font.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/utf8.hpp"
#include "engine/data/file_bytes.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using engine::detail::Font;
using engine::detail::Glyph;
using engine::detail::GlyphQuad;

constexpr char kNoReplacementFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuMathTeXGyre.ttf";
// Thai: in neither the game's font nor its fallback.
constexpr char32_t kMissing = U'ก';

std::unique_ptr<Font> GameFontAlone(int maxPages = Font::kMaxPages) {
  return Font::FromBytes(engine::detail::ReadFileBytes(Font::kPrimaryFile.systemPath), std::nullopt,
                         maxPages);
}

// The characters of a text that leave ink (all but spaces).
int Visible(std::string_view text) {
  int count = 0;
  for (std::size_t at = 0; at < text.size();) count += engine::DecodeUtf8(text, at) != ' ' ? 1 : 0;
  return count;
}

// Every character from `first` to `last`, as UTF-8.
std::string Range(char32_t first, char32_t last) {
  std::string text;
  for (char32_t c = first; c <= last; ++c) engine::AppendUtf8(text, c);
  return text;
}

bool SamePlace(const GlyphQuad& quad, const Glyph& glyph) {
  return quad.page == glyph.page && quad.uvMin == glyph.uvMin && quad.uvMax == glyph.uvMax;
}

bool IsReplacement(const Font& font, const Glyph& glyph) {
  const Glyph& replacement = font.replacement();
  return glyph.page == replacement.page && glyph.uvMin == replacement.uvMin &&
         glyph.uvMax == replacement.uvMax;
}

// The alpha of the page's pixels under a glyph's texture rectangle.
std::vector<float> Coverage(Font& font, int page, engine::Vector2 uvMin, engine::Vector2 uvMax) {
  const float size = static_cast<float>(Font::kPageSize);
  std::vector<float> alpha;
  for (int y = static_cast<int>(uvMin.y * size); y < static_cast<int>(uvMax.y * size); ++y) {
    for (int x = static_cast<int>(uvMin.x * size); x < static_cast<int>(uvMax.x * size); ++x) {
      alpha.push_back(font.page(page).GetPixel(x, y).a);
    }
  }
  return alpha;
}

// The quad's texture rectangle lies on a page, inside it, and has ink.
void ExpectInked(Font& font, const GlyphQuad& quad) {
  ASSERT_GE(quad.page, 0);
  ASSERT_LT(quad.page, font.pageCount());
  EXPECT_GE(quad.uvMin.x, 0.0f);
  EXPECT_GE(quad.uvMin.y, 0.0f);
  EXPECT_LE(quad.uvMax.x, 1.0f);
  EXPECT_LE(quad.uvMax.y, 1.0f);
  ASSERT_GT(quad.uvMax.x, quad.uvMin.x);
  ASSERT_GT(quad.uvMax.y, quad.uvMin.y);
  float ink = 0.0f;
  for (float alpha : Coverage(font, quad.page, quad.uvMin, quad.uvMax)) ink = std::max(ink, alpha);
  EXPECT_GT(ink, 0.5f);
}

struct NameCase {
  std::string text;
  // One mark per visible character: '.' the font has it, 'x' it lacks it.
  std::string missing;
};

// One inked quad per visible character, the replacement's where marked.
void ExpectShown(Font& font, const NameCase& c) {
  SCOPED_TRACE(c.text);
  const auto layout = font.Layout(c.text, engine::TextAlignment::Left, 1.0f);
  ASSERT_EQ(layout.quads.size(), c.missing.size());
  ASSERT_EQ(static_cast<int>(c.missing.size()), Visible(c.text));
  for (std::size_t i = 0; i < layout.quads.size(); ++i) {
    ExpectInked(font, layout.quads[i]);
    EXPECT_EQ(SamePlace(layout.quads[i], font.replacement()), c.missing[i] == 'x') << "character " << i;
  }
}

TEST(Font, ShowsNamesInEveryScriptWithOneInkedQuadPerCharacter) {
  const std::unique_ptr<Font> font = Font::LoadDefault();
  ASSERT_TRUE(font->hasFallback()) << Font::kFallbackFile.package << " is not installed";
  ASSERT_TRUE(IsReplacement(*font, font->Find(kMissing)));
  const std::vector<NameCase> cases = {
      {"Łukasz Żółć", ".........."},
      {"Άλφα Ωμέγα", "........."},
      {"Юлия Щукина", ".........."},
      {"山田さくら", "....."},
      {"ヤマダ・ハナコ", "......."},
      {"김민준 이서연", "......"},
      {"李小龍", "..."},
      {"Zoë 李 ก Ω", "....x."},
  };
  for (const NameCase& c : cases) ExpectShown(*font, c);
  // The replacement is the game font's own U+FFFD, not a question mark.
  EXPECT_TRUE(IsReplacement(*font, font->Find(engine::kReplacementCharacter)));
  EXPECT_FALSE(IsReplacement(*font, font->Find('?')));
}

TEST(Font, TakesFromTheFallbackOnlyWhatTheGamesFontLacks) {
  const std::unique_ptr<Font> font = Font::LoadDefault();
  const std::unique_ptr<Font> alone = GameFontAlone();
  // Latin keeps the game font's shapes: the same advances as without the fallback.
  for (char32_t c : std::u32string(U"AgŁЖΩ?")) EXPECT_EQ(font->Find(c).advance, alone->Find(c).advance);
  // A fallback glyph stands on the same baseline: kana reach below it by no more than a descender.
  const Glyph& kana = font->Find(U'さ');
  EXPECT_GT(kana.offsetMax.y, font->Find('x').offsetMax.y);
  EXPECT_GT(kana.offsetMin.y, -0.3f * Font::kPixelSize);
}

// The game must start without the fallback: it says so once and shows boxes.
TEST(Font, AFallbackThatCannotBeReadIsLoggedOnceAndLeftOut) {
  const testing_support::TempDir folder;
  const std::string broken = folder.File("broken.ttc");
  std::ofstream(broken) << "not a font";
  const std::string absent = folder.File("absent.ttc");
  for (const std::string& path : {absent, broken}) {
    SCOPED_TRACE(path);
    engine::detail::LogCapture log;
    const std::unique_ptr<Font> font =
        Font::Load(Font::kPrimaryFile, {"fonts/absent.ttc", path.c_str(), "fonts-of-the-test"});
    EXPECT_FALSE(font->hasFallback());
    ExpectShown(*font, {"さくら 김", "xxxx"});
    ExpectShown(*font, {"Zoë", "..."});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(log.Contains("fonts-of-the-test"));
  }
}

TEST(Font, ShowsEachUndecodablePartAsOneReplacement) {
  const std::unique_ptr<Font> font = Font::LoadDefault();
  const std::vector<NameCase> cases = {
      {"A\xFFZ", ".x."},
      {"\xE2\x82", "x"},
      {"\xC0\xAF", "xx"},
  };
  for (const NameCase& c : cases) ExpectShown(*font, c);
}

TEST(Font, OpensPagesForNewGlyphsWithoutMovingEarlierOnes) {
  const std::unique_ptr<Font> font = Font::LoadDefault();
  EXPECT_EQ(font->pageCount(), 1);
  const Glyph early = font->Find(U'Ж');
  const std::vector<float> earlyInk = Coverage(*font, early.page, early.uvMin, early.uvMax);

  // Latin extensions, Greek and Cyrillic: more glyphs than one page holds.
  const std::string many = Range(0x100, 0x24F) + Range(0x370, 0x3FF) + Range(0x400, 0x52F);
  const auto layout = font->Layout(many, engine::TextAlignment::Left, 1.0f);
  ASSERT_GT(font->pageCount(), 1);
  for (int page = 0; page < font->pageCount(); ++page) {
    EXPECT_EQ(font->page(page).width(), Font::kPageSize);
    EXPECT_EQ(font->page(page).height(), Font::kPageSize);
  }
  const Glyph later = font->Find(U'Ж');
  EXPECT_EQ(later.page, early.page);
  EXPECT_EQ(later.uvMin, early.uvMin);
  EXPECT_EQ(later.uvMax, early.uvMax);
  EXPECT_EQ(Coverage(*font, early.page, early.uvMin, early.uvMax), earlyInk);
  for (const GlyphQuad& quad : layout.quads) {
    if (!SamePlace(quad, font->replacement())) ExpectInked(*font, quad);
  }
}

// Text drawn small samples a glyph's halved copies, which reach past its
// quad: no glyph's ink may lie within the gap around another's.
TEST(Font, KeepsEachGlyphTheGapFromEveryOtherAndFromThePagesEdges) {
  const std::unique_ptr<Font> font = GameFontAlone();
  std::u32string characters;
  for (char32_t c = 0x21; c <= 0x7E; ++c) characters += c;
  for (char32_t c = 0x100; c <= 0x52F; ++c) characters += c;
  for (char32_t c : characters) font->Find(c);
  ASSERT_GT(font->pageCount(), 1);
  const float size = static_cast<float>(Font::kPageSize);
  for (char32_t c : characters) {
    const Glyph& glyph = font->Find(c);
    if (glyph.uvMax.x <= glyph.uvMin.x) continue;
    // The bitmap's pixels, without the quad's margin.
    const int left = static_cast<int>(std::lround(glyph.uvMin.x * size)) + Font::kGlyphMargin;
    const int bottom = static_cast<int>(std::lround(glyph.uvMin.y * size)) + Font::kGlyphMargin;
    const int right = static_cast<int>(std::lround(glyph.uvMax.x * size)) - Font::kGlyphMargin;
    const int top = static_cast<int>(std::lround(glyph.uvMax.y * size)) - Font::kGlyphMargin;
    SCOPED_TRACE("U+" + std::to_string(static_cast<unsigned>(c)));
    ASSERT_GE(left - Font::kGlyphGap, 0);
    ASSERT_GE(bottom - Font::kGlyphGap, 0);
    ASSERT_LE(right + Font::kGlyphGap, Font::kPageSize);
    ASSERT_LE(top + Font::kGlyphGap, Font::kPageSize);
    float ink = 0.0f;
    for (int y = bottom - Font::kGlyphGap; y < top + Font::kGlyphGap; ++y) {
      for (int x = left - Font::kGlyphGap; x < right + Font::kGlyphGap; ++x) {
        const bool own = x >= left && x < right && y >= bottom && y < top;
        if (!own) ink = std::max(ink, font->page(glyph.page).GetPixel(x, y).a);
      }
    }
    ASSERT_EQ(ink, 0.0f);
  }
}

TEST(Font, HoldsEveryCharacterOfTheGamesFontWithinItsBound) {
  const std::unique_ptr<Font> font = GameFontAlone();
  for (char32_t c = 0; c <= 0x10FFFF; ++c) font->Find(c);
  EXPECT_LT(font->pageCount(), Font::kMaxPages);
  // Among the last placed: an emoji DejaVu Sans draws.
  EXPECT_FALSE(IsReplacement(*font, font->Find(0x1F600)));
}

TEST(Font, AFullAtlasShowsTheReplacementAndKeepsWhatItHolds) {
  constexpr char32_t kArmenianCapitalAyb = 0x531;
  const std::unique_ptr<Font> roomy = Font::LoadDefault();
  ASSERT_FALSE(IsReplacement(*roomy, roomy->Find(kArmenianCapitalAyb)));
  const std::unique_ptr<Font> font = GameFontAlone(1);
  const Glyph first = font->Find(0x100);
  for (char32_t c = 0x100; c <= 0x52F; ++c) font->Find(c);
  EXPECT_EQ(font->pageCount(), 1);
  EXPECT_TRUE(IsReplacement(*font, font->Find(kArmenianCapitalAyb)))
      << "the font has it, but there is no room";
  EXPECT_EQ(font->Find(0x100).uvMin, first.uvMin);
  const auto layout = font->Layout("A", engine::TextAlignment::Left, 1.0f);
  ExpectInked(*font, layout.quads.at(0));
}

TEST(Font, DrawsABoxWhenTheFontHasNoReplacementCharacter) {
  if (!std::filesystem::exists(kNoReplacementFont)) GTEST_SKIP() << kNoReplacementFont << " is not installed";
  const std::unique_ptr<Font> font = Font::FromBytes(engine::detail::ReadFileBytes(kNoReplacementFont));
  EXPECT_TRUE(IsReplacement(*font, font->Find(engine::kReplacementCharacter)));
  const auto layout = font->Layout("李", engine::TextAlignment::Left, 1.0f);
  ASSERT_EQ(layout.quads.size(), 1u);
  ExpectInked(*font, layout.quads[0]);
  const Glyph& box = font->replacement();
  const float size = static_cast<float>(Font::kPageSize);
  // The quad's rectangle holds the box and its blank margin.
  const int left = static_cast<int>(box.uvMin.x * size) + Font::kGlyphMargin;
  const int bottom = static_cast<int>(box.uvMin.y * size) + Font::kGlyphMargin;
  const int right = static_cast<int>(box.uvMax.x * size) - 1 - Font::kGlyphMargin;
  const int top = static_cast<int>(box.uvMax.y * size) - 1 - Font::kGlyphMargin;
  const engine::Texture2D& page = font->page(box.page);
  EXPECT_EQ(page.GetPixel(left - 1, bottom).a, 0.0f);
  EXPECT_EQ(page.GetPixel(left, bottom).a, 1.0f);
  EXPECT_EQ(page.GetPixel(right, top).a, 1.0f);
  EXPECT_EQ(page.GetPixel(right, top + 1).a, 0.0f);
  EXPECT_EQ(page.GetPixel((left + right) / 2, (bottom + top) / 2).a, 0.0f) << "a hollow box";
}

}  // namespace
