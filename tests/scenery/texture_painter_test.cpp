// The texture painter: lines from pen to pen in texture coordinates, the
// restore to the start-up pixels, and a painter with nothing to paint on.

#include "scenery/texture_painter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/game_object.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::Vector2;

// A 16 x 8 picture (two halves, as a JPEG decodes them) on a quad, and three
// painters without a texture to paint on.
constexpr char kScene[] = R"({"objects": [
  {"id": "canvas", "name": "canvas", "components": [
     {"type": "MeshFilter", "fields": {"mesh": "Quad"}},
     {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/picture.json"}}},
     {"type": "TexturePainter"}]},
  {"id": "bare", "name": "bare", "components": [{"type": "TexturePainter"}]},
  {"id": "unset", "name": "unset", "components": [{"type": "MeshRenderer"}, {"type": "TexturePainter"}]},
  {"id": "plain", "name": "plain", "components": [
     {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/plain.json"}}},
     {"type": "TexturePainter"}]}
]})";

// Loads the scene in the constructor, so each test starts with a fresh painter and a copy of its
// unpainted pixels. The types and data files must be in place before Load, which needs both to
// build the components.
class TexturePainterTest : public testing_support::EngineTest {
 protected:
  TexturePainterTest() {
    RegisterSceneryTypes();
    WriteData("textures/halves.jpg", engine::detail::ReadFileBytes("tests/data/render/halves_16x8.jpg"));
    WriteData("materials/picture.json",
              R"({"shader": "Unlit/Texture", "mainTexture": "textures/halves.jpg"})");
    WriteData("materials/plain.json", R"({"shader": "Unlit/Color"})");
    WriteScene("s", kScene);
    Load("s");
    painter = engine::GameObject::Find("canvas")->GetComponent<TexturePainter>();
    // Taken before a test paints, as the baseline for Changed() and for the checks of Clear.
    picture = painter->paintTexture()->GetPixels();
  }
  // The pixels that differ from the start-up picture, with their colours.
  std::vector<std::pair<int, int>> Changed() const {
    std::vector<std::pair<int, int>> changed;
    const engine::Texture2D& texture = *painter->paintTexture();
    for (int y = 0; y < texture.height(); ++y) {
      for (int x = 0; x < texture.width(); ++x) {
        // Pixels are stored row by row, so (x, y) is at y * width + x. The result comes out in the
        // same order, by y and then x, and expected lists must follow it. A pixel painted in the
        // colour it already had does not show up.
        if (texture.GetPixel(x, y) != picture[static_cast<std::size_t>(y * texture.width() + x)]) {
          changed.emplace_back(x, y);
        }
      }
    }
    return changed;
  }

  TexturePainter* painter = nullptr;
  std::vector<Color> picture;
};

// Texture coordinates scale to pixels and are cut toward zero: -0.8 is column 0, not -1.
TEST_F(TexturePainterTest, EachLineGoesOnFromWhereTheLastEnded) {
  // The pixel numbers below hold only for a picture 16 wide and 8 high.
  ASSERT_EQ(painter->paintTexture()->width(), 16);
  painter->BeginLine(Vector2(0.0f, 0.0f), Color::red());
  EXPECT_TRUE(Changed().empty()) << "beginning draws nothing";
  // (0.25, 0.5) scales to pixel (4, 4), a pure diagonal from (0, 0). The next point scales to
  // (6.4, 4.4), cut to (6, 4), and adds just two pixels because the line starts on (4, 4).
  painter->LineTo(Vector2(0.25f, 0.5f));
  painter->LineTo(Vector2(0.4f, 0.55f));
  EXPECT_EQ(Changed(),
            (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 4}, {6, 4}}));
  EXPECT_EQ(painter->paintTexture()->GetPixel(6, 4), Color::red());

  painter->BeginLine(Vector2(-0.05f, 0.8f), Color::blue());
  // The rows are 0.8 * 8 = 6.4 and 0.99 * 8 = 7.92, cut to 6 and 7.
  painter->LineTo(Vector2(-0.05f, 0.99f));
  EXPECT_EQ(painter->paintTexture()->GetPixel(0, 6), Color::blue());
  EXPECT_EQ(painter->paintTexture()->GetPixel(0, 7), Color::blue());
}

TEST_F(TexturePainterTest, ClearGivesBackExactlyThePixelsOfStartUp) {
  painter->BeginLine(Vector2(0.1f, 0.1f), Color(0.3f, 0.6f, 0.9f, 0.5f));
  for (const Vector2 uv :
       {Vector2(0.9f, 0.9f), Vector2(0.9f, 0.1f), Vector2(0.1f, 0.9f), Vector2(2.0f, -1.0f)}) {
    painter->LineTo(uv);
  }
  // Makes sure that there is plenty to undo, or the check after Clear would prove little.
  ASSERT_GT(Changed().size(), 20u);
  engine::GameObject::Find("canvas")->SendMessage("Clear");
  EXPECT_EQ(painter->paintTexture()->GetPixels(), picture);

  // The pen was left at (2, -1), pixel (32, -8), far outside. Only the end of this line near (0,
  // 0) reaches the texture, which is enough to show a change.
  painter->LineTo(Vector2(0.0f, 0.0f));
  EXPECT_FALSE(Changed().empty()) << "the pen stays where it was and keeps its colour";
  painter->Clear();
  EXPECT_TRUE(Changed().empty());
}

TEST_F(TexturePainterTest, WithoutATextureItWarnsOnceAndDrawsNothing) {
  // One warning for each painter without a texture is already logged when Load returns: one has no
  // renderer, one a renderer without a material, one a material without a texture.
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, TexturePainter::kNoTextureText), 3);
  for (const char* name : {"bare", "unset", "plain"}) {
    SCOPED_TRACE(name);
    engine::GameObject& object = *engine::GameObject::Find(name);
    TexturePainter& idle = *object.GetComponent<TexturePainter>();
    EXPECT_EQ(idle.paintTexture(), nullptr);
    idle.BeginLine(Vector2(0.0f, 0.0f), Color::red());
    idle.LineTo(Vector2(1.0f, 1.0f));
    object.SendMessage("Clear");
  }
  RunFrames(2);
  // Counts all lines, so neither the drawing calls, nor Clear, nor the frames have logged anything
  // more.
  EXPECT_EQ(log().lines().size(), 3u);
  EXPECT_TRUE(log().Contains("('unset')"));
}

}  // namespace
