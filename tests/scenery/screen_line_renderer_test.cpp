// Lines over a camera's frame: the vertices each frame gives GL, the
// material the renderer makes for itself, and what a player sees.

#include "scenery/screen_line_renderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/vector3.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "scenery/scenery_types.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// Checks ScreenLineRenderer in two ways: by the vertices it computes for a camera, and by the
// pixels of a captured frame. Both fixtures build their scene from the function below, which puts
// the camera and the renderer on one object and takes the fields of each as JSON text. The vertex
// tests call LineVertices directly, while the picture test needs a frame run and then captured
// before it reads pixels.
std::string CameraWithLines(const std::string& cameraFields, const std::string& lineFields) {
  return R"({"objects": [{"id": "camera", "name": "camera", "transform": {"position": [0, 0, -10]},
      "components": [{"type": "Camera", "fields": {)" +
         cameraFields + R"(}}, {"type": "ScreenLineRenderer", "fields": {)" + lineFields + "}}]}]}";
}

class ScreenLineRendererTest : public testing_support::EngineTest {
 protected:
  ScreenLineRendererTest() { RegisterSceneryTypes(); }
  // Hides the base class's Load, hence the qualified call inside. The frame run lets the component
  // start before a test uses it.
  ScreenLineRenderer& Load(const std::string& lineFields) {
    WriteScene("s", CameraWithLines(R"("nearClipPlane": 0.3)", lineFields));
    EngineTest::Load("s");
    RunFrames(1);
    return *engine::GameObject::Find("camera")->GetComponent<ScreenLineRenderer>();
  }
  static const engine::Camera& Camera() {
    return *engine::GameObject::Find("camera")->GetComponent<engine::Camera>();
  }
};

TEST_F(ScreenLineRendererTest, EachSegmentGivesLineCountLinesOfTwoVertices) {
  ScreenLineRenderer& lines = Load("");
  struct Case {
    std::vector<Vector2> points;
    int lineCount;
    std::size_t vertices;
  };
  // Three points make two segments, so lineCount 3 gives 2 * 3 * 2 = 12 vertices. A lineCount of 0
  // gives 4, the same as 1: the centre line is drawn in any case. Fewer than two points give none.
  const std::vector<Vector2> three{{100, 100}, {200, 150}, {300, 100}};
  const Case cases[] = {
      {{}, 3, 0}, {{{100, 100}}, 3, 0}, {three, 1, 4}, {three, 0, 4}, {three, 3, 12}, {three, 4, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points.size() << " points, lineCount " << c.lineCount);
    lines.points = c.points;
    lines.lineCount = c.lineCount;
    EXPECT_EQ(lines.LineVertices(Camera()).size(), c.vertices);
  }
}

// The centre line lies just past the near plane under the screen points; the extra lines lie across the
// plane of the two world points and the origin, alternately on each side, one spacing out, then two.
TEST_F(ScreenLineRendererTest, ExtraLinesLieAlternatelyOnEitherSide) {
  // One segment with lineCount 4 gives 8 vertices: v[0] and v[1] are the centre line, and each
  // following pair is one extra line.
  ScreenLineRenderer& lines = Load(R"("points": [[100, 100], [300, 220]], "lineCount": 4)");
  const std::vector<Vector3> v = lines.LineVertices(Camera());
  ASSERT_EQ(v.size(), 8u);
  for (int i : {0, 1}) {
    const Vector3 screen = Camera().WorldToScreenPoint(v[static_cast<std::size_t>(i)]);
    EXPECT_NEAR(screen.x, i == 0 ? 100.0f : 300.0f, 1e-3f);
    EXPECT_NEAR(screen.y, i == 0 ? 100.0f : 220.0f, 1e-3f);
    // The fixture sets the near plane to 0.3, so the line lies 0.01 beyond it and is not clipped
    // away.
    EXPECT_NEAR(screen.z, 0.31f, 1e-5f);
  }
  // The cross product of the two end points is perpendicular to the plane they span with the
  // origin, which is the direction the extra lines are moved in.
  const Vector3 across = Vector3::Cross(v[0], v[1]).normalized();
  const float spacing = 0.22f / 320.0f;
  // In units of the spacing, 0.22 / 320 = 0.0006875, the three extra lines lie at +0.0006875,
  // -0.0006875 and +0.001375.
  const float steps[] = {1.0f, -1.0f, 2.0f};
  for (std::size_t j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    for (std::size_t end : {0u, 1u}) {
      // Extra line j starts at v[2 + 2 * j], so j = 1 compares v[4] with v[0] and v[5] with v[1].
      // Both ends must move by the same offset, which keeps the lines parallel.
      const Vector3 offset = v[2 + 2 * j + end] - v[end];
      EXPECT_NEAR(offset.x, across.x * spacing * steps[j], 1e-6f);
      EXPECT_NEAR(offset.y, across.y * spacing * steps[j], 1e-6f);
      EXPECT_NEAR(offset.z, across.z * spacing * steps[j], 1e-6f);
    }
  }
}

// Its material and shader are its own, hidden and not saved; disabled, it lets them go, and enabled
// again it makes new ones.
TEST_F(ScreenLineRendererTest, ItsMaterialLivesWhileItIsEnabled) {
  ScreenLineRenderer& lines = Load("");
  engine::Material* material = lines.lineMaterial();
  ASSERT_NE(material, nullptr);
  ASSERT_NE(material->sourceShader(), nullptr);
  EXPECT_EQ(material->hideFlags(), engine::HideFlags::kHiddenAndNotSaved);
  EXPECT_EQ(material->sourceShader()->hideFlags(), engine::HideFlags::kHiddenAndNotSaved);
  EXPECT_TRUE(material->sourceShader()->isSupported());
  // The reference turns false once the material is destroyed, so the test can see that without
  // touching the raw pointer, which may dangle by then.
  const engine::Ref<engine::Material> first = material;

  lines.set_enabled(false);
  EXPECT_EQ(lines.lineMaterial(), nullptr);
  EXPECT_FALSE(first);
  lines.set_enabled(true);
  ASSERT_NE(lines.lineMaterial(), nullptr);
  EXPECT_EQ(lines.lineMaterial()->hideFlags(), engine::HideFlags::kHiddenAndNotSaved);
}

class ScreenLinePictureTest : public testing_support::OffscreenTest {
 protected:
  ScreenLinePictureTest() { RegisterSceneryTypes(); }
  // The pixels of the rows y0 .. y1 in the colour.
  int Lit(int y0, int y1, engine::Color colour) const {
    // Both end rows are counted, and x runs over the picture's full width of 480.
    int lit = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = 0; x < 480; ++x) lit += Near(Pixel(x, y), colour) ? 1 : 0;
    }
    return lit;
  }
};

TEST_F(ScreenLinePictureTest, TheLinesShowInTheirColourUntilDrawingIsSwitchedOff) {
  WriteScene("s", CameraWithLines(R"("orthographic": true, "clearFlags": 2, "backgroundColor": [0, 0, 0, 1])",
                                  R"("points": [[40, 160], [440, 160]], "lineColour": [0, 1, 0, 1])"));
  LoadDrawn("s");
  RunFrames(1);
  Capture();
  // The line runs from x = 40 to 440, about 400 pixels; 390 leaves room for its ends, and the four
  // rows allow for the row it is rasterised on.
  EXPECT_GE(Lit(158, 161, engine::Color::green()), 390);
  EXPECT_EQ(Lit(0, 150, engine::Color::green()), 0);

  ScreenLineRenderer& lines = *engine::GameObject::Find("camera")->GetComponent<ScreenLineRenderer>();
  // This switch stops the drawing while the component stays enabled, unlike set_enabled below,
  // which also drops the material.
  lines.drawingEnabled = false;
  RunFrames(1);
  Capture();
  EXPECT_EQ(Lit(150, 170, engine::Color::green()), 0);

  lines.drawingEnabled = true;
  // Off and on again replaces the material, so the next capture shows that drawing uses the new
  // one.
  lines.set_enabled(false);
  lines.set_enabled(true);
  RunFrames(1);
  Capture();
  EXPECT_GE(Lit(158, 161, engine::Color::green()), 390) << "drawn again with its new material";
  EXPECT_TRUE(log().lines().empty());
}

}  // namespace
