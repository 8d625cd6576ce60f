/*
 * Draws small scenes offscreen and checks single pixels or counts of them: culling masks, camera
 * order and viewports, GL lines from OnPostRender, and text. Helper functions put the scene's JSON
 * together from strings, and Show writes it, loads it, runs one frame and captures the picture.
 * The window is 480 x 320 and the cameras see two world units from bottom to top, so world (x, y)
 * falls on pixel (240 + 160x, 160 + 160y) in a full viewport.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/utf8.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/system_info.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace {

using engine::Color;
using testing_support::OffscreenTest;

// Draws a yellow line across the middle of its camera's view, and a cyan one
// in world space along y = -0.5.
class LineDrawer final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<LineDrawer, engine::MonoBehaviour>& type) {
    type.Name("LineDrawer");
  }
  void OnPostRender() override {
    ++calls;
    engine::GL::PushMatrix();
    // From here until PopMatrix the view runs from 0 to 1 each way, so y = 0.5 is its middle
    // whatever the camera shows.
    engine::GL::LoadOrtho();
    engine::GL::Begin(engine::GL::LINES);
    engine::GL::Color(Color::yellow());
    engine::GL::Vertex3(0.0f, 0.5f, 0.0f);
    engine::GL::Vertex3(1.0f, 0.5f, 0.0f);
    engine::GL::End();
    // Brings back the camera's own matrices. Without it the cyan line's y = -0.5 would lie below
    // the 0 to 1 view and not be seen.
    engine::GL::PopMatrix();
    engine::GL::Begin(engine::GL::LINES);
    engine::GL::Color(Color::cyan());
    // The view reaches only 1.5 units to each side, so a line from -10 to 10 crosses the full
    // width.
    engine::GL::Vertex(engine::Vector3(-10.0f, -0.5f, 0.0f));
    engine::GL::Vertex(engine::Vector3(10.0f, -0.5f, 0.0f));
    engine::GL::End();
  }
  int calls = 0;
};

// Takes the camera "over" out of the scene at once, from inside a frame's drawing.
class CameraRemover final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<CameraRemover, engine::MonoBehaviour>& type) {
    type.Name("CameraRemover");
  }
  // DestroyImmediate acts at once, so the camera is gone before its own turn in the same frame.
  void OnPostRender() override { engine::Object::DestroyImmediate(engine::GameObject::Find("over")); }
};

// The fields follow a comma, so they must not be empty, and further components must begin with a
// comma of their own. The id also serves as the name, by which GameObject::Find looks an object
// up.
std::string Camera(const std::string& id, const std::string& fields, const std::string& components = "") {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 1, )" +
         fields + "}}" + components + "]}";
}

// The colour is the name of a material file, so it must be one that the fixture writes, "red" or
// "green".
std::string Quad(const std::string& id, float x, int layer, const std::string& colour) {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "layer": )" + std::to_string(layer) +
         R"(, "transform": {"position": [)" + std::to_string(x) + R"(, 0, 0]},
   "components": [{"type": "MeshFilter", "fields": {"mesh": "Quad"}},
                  {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/)" +
         colour + R"(.json"}}}]})";
}

class RenderWorldTest : public OffscreenTest {
 protected:
  RenderWorldTest() {
    // The scenes name these components by type, so they are registered before a scene is loaded.
    engine::RegisterType<LineDrawer>();
    engine::RegisterType<CameraRemover>();
    WriteData("materials/red.json", R"({"shader": "Unlit/Color", "color": [1, 0, 0, 1]})");
    WriteData("materials/green.json", R"({"shader": "Unlit/Color", "color": [0, 1, 0, 1]})");
    WriteData("materials/text.json", R"({"shader": "GUI/Text"})");
  }
  void Show(const std::string& objects) {
    WriteScene("s", R"({"objects": [)" + objects + "]}");
    LoadDrawn("s");
    RunFrames(1);
    Capture();
  }
};

TEST_F(RenderWorldTest, ACameraDrawsOnlyTheLayersOfItsCullingMask) {
  // One world unit is 160 pixels; the quads' centres are at x = 160 and 320.
  Show(Camera("camera", R"("clearFlags": 2, "backgroundColor": [0, 0, 1, 1], "cullingMask": 256)") + "," +
       Quad("red", -0.5f, 0, "red") + "," + Quad("green", 0.5f, 8, "green"));
  // The mask 256 is 1 << 8 and lets through layer 8 alone, so the red quad on layer 0 leaves the
  // blue background.
  EXPECT_TRUE(Near(Pixel(160, 160), Color::blue()));
  EXPECT_TRUE(Near(Pixel(320, 160), Color::green()));
}

TEST_F(RenderWorldTest, CamerasDrawByDepthInTheirViewportsWithTheirClearFlags) {
  // The second camera covers the right half, clears only depth and sees layer 8.
  Show(Camera("over", R"("depth": 1, "clearFlags": 3, "cullingMask": 256, "rect": [0.5, 0, 0.5, 1])") + "," +
       Camera("under", R"("depth": 0, "clearFlags": 2, "backgroundColor": [0, 0, 1, 1], "cullingMask": 1)") +
       "," + Quad("red", 0.0f, 0, "red") + "," + Quad("green", 0.0f, 8, "green"));
  // The red quad covers x = 160 to 320. The second camera's view is centred on x = 360, so its
  // green quad covers 280 to 440. Pixel 250 is therefore in the right half but beside the green
  // quad, and 470 is beyond both.
  EXPECT_TRUE(Near(Pixel(20, 160), Color::blue()));
  EXPECT_TRUE(Near(Pixel(200, 160), Color::red()));
  EXPECT_TRUE(Near(Pixel(250, 160), Color::red())) << "the depth-only clear keeps the first camera's picture";
  EXPECT_TRUE(Near(Pixel(360, 160), Color::green())) << "the green quad sits in the middle of the right half";
  EXPECT_TRUE(Near(Pixel(470, 160), Color::blue()));
}

TEST_F(RenderWorldTest, ACameraDestroyedByAnEarlierCamerasOnPostRenderIsNotDrawn) {
  Show(Camera("over", R"("depth": 1, "clearFlags": 3, "cullingMask": 256, "rect": [0.5, 0, 0.5, 1])") + "," +
       Camera("under", R"("depth": 0, "clearFlags": 2, "backgroundColor": [0, 0, 1, 1], "cullingMask": 1)",
              R"(, {"type": "CameraRemover"})") +
       "," + Quad("green", 0.0f, 8, "green"));
  // The middle of the right half, where the green quad would be if the removed camera had still
  // drawn.
  EXPECT_TRUE(Near(Pixel(360, 160), Color::blue()));
}

TEST_F(RenderWorldTest, OnPostRenderDrawsGlLinesOverItsCamerasFrame) {
  Show(
      Camera("camera", R"("clearFlags": 2, "backgroundColor": [0, 0, 0, 1])", R"(, {"type": "LineDrawer"})") +
      "," + Quad("red", 0.0f, 0, "red"));
  // The line runs along the border between rows 159 and 160, and either of them may be the one
  // that is filled.
  EXPECT_TRUE(Near(Pixel(240, 160), Color::yellow()) || Near(Pixel(240, 159), Color::yellow()));
  // Here the line crosses the bare background, while at x = 240 it had to lie over the red quad.
  EXPECT_TRUE(Near(Pixel(20, 160), Color::yellow()) || Near(Pixel(20, 159), Color::yellow()));
  // World y = -0.5 is the border at 160 - 80 = 80; x = 20 is clear of the quad.
  EXPECT_TRUE(Near(Pixel(20, 80), Color::cyan()) || Near(Pixel(20, 79), Color::cyan()));
  EXPECT_TRUE(Near(Pixel(240, 200), Color::red()));
}

TEST_F(RenderWorldTest, ATextMeshDrawsItsGlyphsInItsColour) {
  Show(Camera("camera", R"("clearFlags": 2, "backgroundColor": [0, 0, 0, 1])") + R"(,
    {"id": "text", "name": "text", "components": [
      {"type": "TextMesh",
       "fields": {"text": "HH", "anchor": 4, "characterSize": 0.5, "color": [0, 1, 0, 1]}},
      {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/text.json"}}}]})");
  int lit = 0;
  for (int x = 140; x < 340; ++x) {
    // The wider tolerance also counts pixels that are almost fully covered at the letters' edges.
    for (int y = 110; y < 210; ++y) lit += Near(Pixel(x, y), Color::green(), 0.1f) ? 1 : 0;
  }
  EXPECT_GT(lit, 300) << "the two letters fill part of the middle";
  EXPECT_TRUE(Near(Pixel(20, 20), Color::black()));
  // The counterpart of the headless test below: with a window open, a real device must be named.
  EXPECT_NE(engine::SystemInfo::graphicsDeviceName(), "Null Device");
}

// The text goes into the JSON as it is, so it must hold no quotation mark or backslash.
std::string Text(const std::string& id, float y, const std::string& text) {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "transform": {"position": [0, )" +
         std::to_string(y) + R"(, 0]}, "components": [
      {"type": "TextMesh", "fields": {"text": ")" +
         text +
         R"(", "anchor": 4, "characterSize": 0.3, "color": [0, 1, 0, 1]}},
      {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/text.json"}}}]})";
}

class TextPictureTest : public RenderWorldTest {
 protected:
  // The green pixels of the rows from y0 up to y1.
  int Lit(int y0, int y1) const {
    int lit = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < 480; ++x) lit += Near(Pixel(x, y), Color::green(), 0.1f) ? 1 : 0;
    }
    return lit;
  }
  // Copies the rows' colours, so that a picture can be compared with one captured later.
  std::vector<Color> Band(int y0, int y1) const {
    std::vector<Color> pixels;
    for (int y = y0; y < y1; ++y) {
      for (int x = 0; x < 480; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  }
};

TEST_F(TextPictureTest, NamesInEveryScriptAndACharacterTheFontsLackAreDrawn) {
  // One world unit is 160 pixels: lines 48 pixels high centred on y = 280,
  // 200, 120 and 40, the third from the fallback face, the last a Thai
  // character that neither face has.
  Show(Camera("camera", R"("clearFlags": 2, "backgroundColor": [0, 0, 0, 1])") + "," +
       Text("polish", 0.75f, "Łukasz Żółć") + "," + Text("russian", 0.25f, "Юлия Щукина") + "," +
       Text("japanese and korean", -0.25f, "山田さくら 김민준") + "," + Text("missing", -0.75f, "ก"));
  // Each range is a line's centre with 24 rows to either side, so the four counts do not overlap.
  EXPECT_GT(Lit(256, 304), 300);
  EXPECT_GT(Lit(176, 224), 300);
  EXPECT_GT(Lit(96, 144), 300);
  // One glyph instead of a whole name, hence the lower bound.
  EXPECT_GT(Lit(16, 64), 100) << "the replacement glyph";
}

TEST_F(TextPictureTest, ATextBuiltBeforeTheAtlasGrewDrawsAsBefore) {
  Show(Camera("camera", R"("clearFlags": 2, "backgroundColor": [0, 0, 0, 1])") + "," +
       Text("early", 0.5f, "Άλφα Ωμέγα") + "," + Text("late", -0.5f, ""));
  // The early text is centred on row 160 + 80 = 240, in the middle of this band.
  const std::vector<Color> before = Band(200, 280);
  engine::detail::Font& font = engine().GetSubsystem<engine::detail::RenderWorld>().font();
  std::string many;
  // 1072 code points, Latin Extended to Cyrillic, ending just before the Armenian block that the
  // late text uses.
  for (char32_t c = 0x100; c <= 0x52F; ++c) engine::AppendUtf8(many, c);
  // Called for its effect on the atlas, which has to make room for these glyphs; the layout itself
  // is not used.
  font.Layout(many, engine::TextAlignment::Left, 1.0f);
  // Without a second page the comparison below would prove nothing, so the test stops here.
  ASSERT_GT(font.pageCount(), 1);
  ASSERT_GT(font.Find(U'Ա').page, 0);
  // Armenian, placed on a later page, drawn one atlas pixel to a screen
  // pixel from a pixel corner (x = 80, y = 120), so the picture holds each
  // glyph's coverage exactly.
  engine::TextMesh& late = *engine::GameObject::Find("late")->GetComponent<engine::TextMesh>();
  late.text = "Արամ";
  late.anchor = engine::TextAnchor::UpperLeft;
  // A line is characterSize world units high and a unit is 160 pixels, so the line takes exactly
  // lineHeight pixels on the screen.
  late.characterSize = font.lineHeight() / 160.0f;
  late.transform().set_position(engine::Vector3(-1.0f, -0.25f, 0.0f));
  RunFrames(1);
  Capture();
  // Compared exactly: glyphs that moved or lost their page when the atlas grew would change these
  // pixels.
  EXPECT_EQ(Band(200, 280), before);
  const float coverage = Coverage(font, U"Արամ");
  // The text is pure green on black, so its green channel adds up to its coverage. The rows start
  // at 60 and end at 125, just above the text's top at 120 and well below the early text.
  EXPECT_NEAR(Ink(60, 125), coverage, coverage * 0.02f);
}

// A plain test without the offscreen fixture, so it opens no window.
TEST(RenderWorldHeadless, NeedsAGraphicsContextAndGlDrawsNothingWithoutOne) {
  EXPECT_THROW(engine::detail::RenderWorld(), std::logic_error);
  // Nothing is drawn that could be checked; the point is that these calls return normally.
  engine::GL::Begin(engine::GL::LINES);
  engine::GL::Vertex3(0, 0, 0);
  engine::GL::Vertex3(1, 1, 1);
  engine::GL::End();
  EXPECT_EQ(engine::SystemInfo::graphicsDeviceName(), "Null Device");
}

}  // namespace
