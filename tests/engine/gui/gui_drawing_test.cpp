/*
 * Draws GUI boxes, textures and labels from behaviours' OnGUI and checks the pixels that reach the
 * screen. Each test registers its behaviours, writes a scene naming them, loads it, sets the
 * component's fields, runs one more frame and captures it. The fields must be set before that
 * frame, since OnGUI reads them as it draws. Rects have y down from the top of the 320-pixel
 * screen while read-back rows go up from the bottom, so the expected positions are flipped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/utf8.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_event.hpp"
#include "engine/render/render_world.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace {

using engine::Color;
using engine::Rect;

// A red box at the top left, a green picture at the bottom right and white
// text in the middle, in GUI pixels (origin top left).
class Painter final : public engine::MonoBehaviour {
 public:
  // The name given here is the one the scene JSON's "type" must use to attach the component.
  static void Describe(engine::TypeBuilder<Painter, engine::MonoBehaviour>& type) { type.Name("Painter"); }
  void OnGUI() override {
    engine::GUIStyle red;
    red.backgroundColor = Color::red();
    engine::GUI::Box(Rect(0, 0, 100, 50), "", red);
    engine::GUI::DrawTexture(Rect(380, 270, 100, 50), picture.get());
    // The skin is dereferenced without a check, which holds only inside OnGUI: outside it skin()
    // is null. The label style is copied, so the larger font size stays out of the shared skin.
    engine::GUIStyle big = engine::GUI::skin()->label;
    big.fontSize = 40;
    engine::GUI::Label(Rect(140, 140, 200, 50), "MMM", big);
  }
  // Null until a test assigns it after the load, because the scene JSON can't supply it.
  std::unique_ptr<engine::Texture2D> picture;
};

// Frees the painter's picture in the Repaint pass, after the painter has drawn it.
class PictureDropper final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<PictureDropper, engine::MonoBehaviour>& type) {
    type.Name("PictureDropper");
  }
  void OnGUI() override {
    // Leaving on every other pass keeps the picture alive until Repaint. Freed during Layout, it
    // would already be null when the painter draws, and the case of a texture dying after its draw
    // call would not be tested.
    if (engine::Event::current()->type != engine::EventType::Repaint) return;
    engine::GameObject::Find("p")->GetComponent<Painter>()->picture.reset();
  }
};

// Writes a text in white from the pixel corner (80, 100), one atlas pixel
// to a screen pixel when fontSize is the font's line height.
class Writer final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<Writer, engine::MonoBehaviour>& type) { type.Name("Writer"); }
  void OnGUI() override {
    engine::GUIStyle style;
    style.fontSize = fontSize;
    // Without padding the glyphs start at the rect's own corner.
    style.padding = {0, 0, 0, 0};
    engine::GUI::Label(Rect(80, 100, 320, 60), text, style);
  }
  std::string text;
  float fontSize = 12.0f;
};

class GuiDrawingTest : public testing_support::OffscreenTest {};

TEST_F(GuiDrawingTest, RectanglesCountFromTheTopLeftOfTheScreen) {
  engine::RegisterType<Painter>();
  WriteScene("s", R"({"objects": [{"id": "p", "name": "p", "components": [{"type": "Painter"}]}]})");
  LoadDrawn("s");
  Painter& painter = *engine::GameObject::Find("p")->GetComponent<Painter>();
  painter.picture = std::make_unique<engine::Texture2D>(2, 2);
  painter.picture->SetPixels(std::vector<Color>(4, Color::green()));
  RunFrames(1);
  Capture();

  // Read-back rows count from the bottom.
  EXPECT_TRUE(Near(Pixel(50, 295), Color::red()));
  EXPECT_TRUE(Near(Pixel(50, 25), Color::black()));
  EXPECT_TRUE(Near(Pixel(430, 25), Color::green()));
  EXPECT_TRUE(Near(Pixel(430, 295), Color::black()));
  int white = 0;
  // The label's rect spans GUI y 140 to 190, which is rows 130 to 180 from the bottom.
  for (int y = 130; y < 180; ++y) {
    for (int x = 140; x < 340; ++x) white += Near(Pixel(x, y), Color::white(), 0.1f) ? 1 : 0;
  }
  EXPECT_GT(white, 150) << "the label's letters";
}

TEST_F(GuiDrawingTest, APictureFreedAfterItWasDrawnInTheSameFrameIsNotShown) {
  engine::RegisterType<Painter>();
  engine::RegisterType<PictureDropper>();
  // The painter is listed before the dropper, as the test needs the draw to come before the free
  // within one Repaint pass.
  WriteScene("s", R"({"objects": [{"id": "p", "name": "p", "components": [{"type": "Painter"}]},
                                   {"id": "d", "name": "d", "components": [{"type": "PictureDropper"}]}]})");
  LoadDrawn("s");
  Painter& painter = *engine::GameObject::Find("p")->GetComponent<Painter>();
  painter.picture = std::make_unique<engine::Texture2D>(2, 2);
  painter.picture->SetPixels(std::vector<Color>(4, Color::green()));
  RunFrames(1);
  Capture();
  EXPECT_TRUE(Near(Pixel(430, 25), Color::black()));
  // The red box shows that the rest of the frame was still drawn, so the black pixel isn't just an
  // empty screen.
  EXPECT_TRUE(Near(Pixel(50, 295), Color::red()));
}

TEST_F(GuiDrawingTest, TextOnEveryPageOfTheFontsAtlasIsDrawn) {
  engine::RegisterType<Writer>();
  WriteScene("s", R"({"objects": [{"id": "w", "name": "w", "components": [{"type": "Writer"}]}]})");
  LoadDrawn("s");
  engine::detail::Font& font = engine().GetSubsystem<engine::detail::RenderWorld>().font();
  std::string filler;
  // These 1072 code points stop just short of the Armenian letters, which start at U+0531, so
  // laying them out uses up atlas space before any Armenian glyph is needed.
  for (char32_t c = 0x100; c <= 0x52F; ++c) engine::AppendUtf8(filler, c);
  font.Layout(filler, engine::TextAlignment::Left, 1.0f);
  // If the letter still fitted on page 0, the text would use a single page and the test would
  // prove nothing, so it stops here.
  ASSERT_GT(font.Find(U'Ա').page, 0);
  Writer& writer = *engine::GameObject::Find("w")->GetComponent<Writer>();
  // Greek on the first page, Armenian on a later one.
  writer.text = "Ωμέγα Արամ";
  writer.fontSize = font.lineHeight();
  RunFrames(1);
  Capture();
  // The space of the drawn text is left out because it has no ink.
  const float coverage = Coverage(font, U"ΩμέγαԱրամ");
  // The label's GUI rows 100 to 160 are rows 160 to 220 from the bottom. Ink and coverage are
  // comparable only because the text is drawn at one atlas pixel to a screen pixel.
  EXPECT_NEAR(Ink(160, 220), coverage, coverage * 0.02f);
}

}  // namespace
