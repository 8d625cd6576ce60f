// The gallery's line pieces played headless as a player would see them: the
// ribbon grows behind its marker and starts again before it gets long, the
// pen keeps painting the canvas, and the Clear button wipes it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/all_types.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_script.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "scenery/ribbon_mesh.hpp"
#include "scenery/texture_painter.hpp"
#include "tests/support/engine_fixture.hpp"
#include "widgets/vgui_element.hpp"

namespace {

class GalleryLines : public testing_support::EngineTest {
 protected:
  GalleryLines() {
    UseGameAssets();
    RegisterAllTypes();
    VGUIElement::inputLocked = false;
  }
  ~GalleryLines() override { VGUIElement::inputLocked = false; }

  void RunUntil(double time) {
    while (engine::Time::time() < time - 1e-6) RunFrames(1);
  }
  // The canvas pixels that are not the paper's (whose corners the pen never reaches).
  static int Painted(const engine::Texture2D& canvas) {
    const engine::Color paper = canvas.GetPixel(0, 0);
    const auto pixels = canvas.GetPixels();
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [&](const engine::Color& c) { return c != paper; }));
  }
};

TEST_F(GalleryLines, TheRibbonGrowsWithinItsBoundAndTheCanvasIsPaintedUntilCleared) {
  // The Clear button at (4.05, -3.1): 32 pointer pixels a unit, the origin at the centre.
  StartEngine().SetInputFeed(std::make_unique<engine::detail::InputScript>(
      engine::detail::InputScript::Parse("6.5 down 369.6 60.8\n6.55 up 369.6 60.8\n", "clear tap")));
  Load("gallery");
  const RibbonMesh& ribbon = *engine::GameObject::Find("Ribbon")->GetComponent<RibbonMesh>();
  const engine::Texture2D& canvas =
      *engine::GameObject::Find("Canvas")->GetComponent<TexturePainter>()->paintTexture();

  RunUntil(1.0);
  const int early = ribbon.meshFilter->mesh()->vertexCount();
  EXPECT_GT(early, 20);
  EXPECT_GT(Painted(canvas), 20);

  int most = 0;
  bool restarted = false;
  for (int last = early; engine::Time::time() < 6.4;) {
    RunFrames(1);
    const int now = ribbon.meshFilter->mesh()->vertexCount();
    most = std::max(most, now);
    restarted = restarted || now < last;
    last = now;
  }
  EXPECT_TRUE(restarted);
  EXPECT_EQ(most, 180) << "90 points at most";
  const int before = Painted(canvas);
  EXPECT_GT(before, 300);

  RunUntil(6.6);
  EXPECT_LT(Painted(canvas), before / 10) << "the pen has only just begun again";
  EXPECT_EQ(log().Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
