// Text meshes over the font's atlas pages: one quad per visible character,
// triangles grouped by page, and a rebuild whenever another font lays out.

#include "engine/render/text_mesh.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/render/font.hpp"
#include "engine/render/render_types.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::TextMesh;
using engine::Vector2;
using engine::detail::Font;
using engine::detail::Glyph;

class TextMeshTest : public testing_support::EngineTest {
 protected:
  TextMeshTest() {
    engine::RegisterRenderTypes();
    WriteScene("s", R"({"objects": [{"id": "t", "name": "t", "components": [{"type": "TextMesh"}]}]})");
    Load("s");
  }
  static TextMesh& Text() { return *engine::GameObject::Find("t")->GetComponent<TextMesh>(); }

  // The texture rectangle of each quad, in mesh order (corners 0 and 2).
  static std::vector<std::pair<Vector2, Vector2>> QuadUvs(const engine::Mesh& mesh) {
    const std::vector<Vector2> uv = mesh.uv();
    std::vector<std::pair<Vector2, Vector2>> quads;
    for (std::size_t i = 0; i + 3 < uv.size(); i += 4) quads.emplace_back(uv[i], uv[i + 2]);
    return quads;
  }
};

TEST_F(TextMeshTest, NamesGetOneQuadPerVisibleCharacterAndTheMissingOneTheReplacement) {
  const std::unique_ptr<Font> font = Font::LoadDefault();
  const Glyph& replacement = font->replacement();
  // The last character is Thai, which neither the game's font nor its fallback has.
  Text().text = "Łukasz Żółć\nΆλφα Ωμέγα\nЮлия Щукина ก";
  const auto quads = QuadUvs(Text().BuildMesh(*font));
  ASSERT_EQ(quads.size(), 30u);
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const auto& [low, high] = quads[i];
    SCOPED_TRACE("quad " + std::to_string(i));
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, 1.0f);
    EXPECT_LE(high.y, 1.0f);
    EXPECT_GT(high.x, low.x);
    EXPECT_GT(high.y, low.y);
    const bool isReplacement = low == replacement.uvMin && high == replacement.uvMax;
    EXPECT_EQ(isReplacement, i == 29);
  }
  ASSERT_EQ(Text().pageRuns().size(), 1u);
  EXPECT_EQ(Text().pageRuns()[0].indexCount, 30 * 6);
}

TEST_F(TextMeshTest, GroupsTheTrianglesOfEachPageForItsOwnDraw) {
  const std::unique_ptr<Font> font = Font::LoadDefault();
  // 'A' is on the first page; Armenian comes after enough glyphs to open more.
  std::string filler;
  for (char32_t c = 0x100; c <= 0x52F; ++c) engine::AppendUtf8(filler, c);
  font->Layout(filler, engine::TextAlignment::Left, 1.0f);
  const Glyph armenian = font->Find(U'Ա');
  ASSERT_GT(armenian.page, 0);
  Text().text = "AԱA";
  const engine::Mesh& mesh = Text().BuildMesh(*font);
  const std::vector<TextMesh::PageRun>& runs = Text().pageRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].page, 0);
  EXPECT_EQ(runs[0].firstIndex, 0);
  EXPECT_EQ(runs[0].indexCount, 12);
  EXPECT_EQ(runs[1].page, armenian.page);
  EXPECT_EQ(runs[1].firstIndex, 12);
  EXPECT_EQ(runs[1].indexCount, 6);
  EXPECT_EQ(static_cast<int>(mesh.triangles().size()), 18);
  EXPECT_EQ(QuadUvs(mesh)[2].first, armenian.uvMin);
}

TEST_F(TextMeshTest, AnotherFontLaysTheSameTextOutAgain) {
  const std::unique_ptr<Font> first = Font::LoadDefault();
  const std::unique_ptr<Font> second = Font::LoadDefault();
  // The two fonts place the letter in different spots.
  second->Layout("ЖЖ Ω", engine::TextAlignment::Left, 1.0f);
  first->Layout("Ω", engine::TextAlignment::Left, 1.0f);
  ASSERT_NE(first->Find(U'Ж').uvMin, second->Find(U'Ж').uvMin);
  Text().text = "Ж";
  EXPECT_EQ(QuadUvs(Text().BuildMesh(*first))[0].first, first->Find(U'Ж').uvMin);
  EXPECT_EQ(QuadUvs(Text().BuildMesh(*second))[0].first, second->Find(U'Ж').uvMin);
}

}  // namespace
