/*
 * Checks how materials are shared between renderers, copied, drawn and read from JSON files. The
 * drawing tests put two quads that share one material on an offscreen screen, change a material or
 * texture, draw a frame and read the colour at each quad's centre. The file tests need no window:
 * they write JSON into the data folder or parse it from a string, then look at the values or at
 * the text of the error.
 */
#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "engine/data/file_bytes.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using testing_support::OffscreenTest;

// Two quads side by side, both holding one material: the left half of the
// screen shows "left", the right half "right".
constexpr char kTwoQuads[] = R"({"objects": [
  {"id": "camera", "name": "Camera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 1,
                                                "clearFlags": 2, "backgroundColor": [0, 0, 0, 1]}}]},
  {"id": "left", "name": "left", "transform": {"position": [-0.75, 0, 0]},
   "components": [{"type": "MeshFilter", "fields": {"mesh": "Quad"}},
                  {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/shared.json"}}}]},
  {"id": "right", "name": "right", "transform": {"position": [0.75, 0, 0]},
   "components": [{"type": "MeshFilter", "fields": {"mesh": "Quad"}},
                  {"type": "MeshRenderer", "fields": {"material": {"asset": "materials/shared.json"}}}]}
]})";

class MaterialTest : public OffscreenTest {
 protected:
  // The material and scene files are written before LoadDrawn() because the scene refers to them
  // when it loads. The renderers can be looked up only after that, and the pointers are valid only
  // while this scene's objects live.
  void SetUp() override {
    WriteData("materials/shared.json", R"({"shader": "Unlit/Texture", "color": [0, 1, 0, 1]})");
    WriteScene("quads", kTwoQuads);
    LoadDrawn("quads");
    left = GameObject::Find("left")->GetComponent<MeshRenderer>();
    right = GameObject::Find("right")->GetComponent<MeshRenderer>();
  }
  // The centres of the two quads on the 480 x 320 screen.
  Color LeftPixel() const { return Pixel(240 - 120, 160); }
  // The camera shows 2 world units over 320 pixels, so one unit is 160 pixels and a quad at x =
  // 0.75 is centred 0.75 * 160 = 120 pixels from the middle.
  Color RightPixel() const { return Pixel(240 + 120, 160); }
  // Pixel() reads the last captured picture, so a change made by a test shows in the checks only
  // after another Draw().
  void Draw() {
    RunFrames(1);
    Capture();
  }

  MeshRenderer* left = nullptr;
  MeshRenderer* right = nullptr;
};

TEST_F(MaterialTest, ColouringOneRenderersMaterialLeavesTheOtherAsItWas) {
  Material* shared = left->sharedMaterial();
  ASSERT_EQ(shared, right->sharedMaterial());

  // The first material() call gives this renderer its own copy, so red lands on the copy. The same
  // call through sharedMaterial() would recolour both quads.
  left->material()->set_color(Color::red());

  EXPECT_NE(left->sharedMaterial(), shared) << "after material() the renderer holds its own copy";
  EXPECT_EQ(left->material(), left->material()) << "the copy is made once";
  EXPECT_EQ(right->sharedMaterial(), shared);
  EXPECT_EQ(shared->color(), Color::green());
  Draw();
  EXPECT_TRUE(Near(LeftPixel(), Color::red()));
  EXPECT_TRUE(Near(RightPixel(), Color::green()));
}

TEST_F(MaterialTest, ASharedMaterialsNewTextureShowsOnEveryRendererThatSharesIt) {
  auto texture = std::make_unique<engine::Texture2D>(2, 2);
  texture->SetPixels(std::vector<Color>(4, Color(1, 1, 0)));
  texture->Apply();
  Material* shared = left->sharedMaterial();
  // The material comes from its file as green. White lets the texture's own yellow reach the
  // screen.
  shared->set_color(Color::white());

  shared->set_mainTexture(texture.get());
  Draw();

  EXPECT_TRUE(Near(LeftPixel(), Color(1, 1, 0)));
  EXPECT_TRUE(Near(RightPixel(), Color(1, 1, 0)));
}

TEST_F(MaterialTest, AssigningAMaterialSharesItAndACopyKeepsTheTextureShared) {
  auto pool = std::make_unique<Material>("Unlit/Texture");
  right->set_material(pool.get());
  left->set_material(pool.get());
  // Left leaves the pool material here, because material() swaps in a copy. Right still holds the
  // pool object itself, which the test owns.
  left->material()->set_color(Color::blue());
  EXPECT_EQ(right->sharedMaterial(), pool.get());

  auto texture = std::make_unique<engine::Texture2D>(1, 1);
  // The texture goes to the pool material after left took its copy, so that older copy does not
  // have it. Left must be assigned the pool again before material() can make a fresh copy that
  // carries the texture.
  pool->set_mainTexture(texture.get());
  left->set_material(pool.get());
  EXPECT_EQ(left->sharedMaterial(), pool.get()) << "assigning again drops the renderer's copy";
  EXPECT_EQ(left->material()->mainTexture(), texture.get()) << "copies share the texture";
}

TEST_F(MaterialTest, PaintedPixelsShowAfterApply) {
  auto texture = std::make_unique<engine::Texture2D>(1, 1);
  left->sharedMaterial()->set_color(Color::white());
  left->sharedMaterial()->set_mainTexture(texture.get());
  Draw();
  // Nothing has been painted yet: a new texture is expected to draw as white.
  EXPECT_TRUE(Near(LeftPixel(), Color::white()));

  texture->SetPixel(0, 0, Color::blue());
  // This is the second frame with the same texture object, so the new blue has to replace what the
  // first frame already drew with. Apply() comes after the painting and before the draw.
  texture->Apply();
  Draw();
  EXPECT_TRUE(Near(LeftPixel(), Color::blue()));
}

TEST_F(MaterialTest, ADisabledRendererOrAnInactiveObjectDrawsNothing) {
  // Two separate switches are covered: the flag on the renderer component and the active state of
  // the whole object. Either one must leave the camera's black background at the quad's place.
  left->enabled = false;
  right->gameObject().SetActive(false);
  Draw();
  EXPECT_TRUE(Near(LeftPixel(), Color::black()));
  EXPECT_TRUE(Near(RightPixel(), Color::black()));
}

class MaterialFileTest : public testing_support::EngineTest {
 protected:
  // Types are registered in the constructor so that they are known before a test starts the
  // engine.
  MaterialFileTest() { engine::RegisterRenderTypes(); }
};

TEST_F(MaterialFileTest, AFileSetsEveryValueAndLoadsItsTexture) {
  // The colour has three numbers on purpose: alpha must then come out as 1. The file is loaded as
  // "m", without the folder or the extension, while the texture inside it is named by its full
  // path.
  WriteData("resources/m.json", R"({"shader": "Unlit/Transparent", "color": [0.5, 0.25, 1],
      "mainTexture": "resources/t.png", "mainTextureOffset": [0.5, 0], "mainTextureScale": [2, 3]})");
  WriteData("resources/t.png", engine::detail::ReadFileBytes("tests/data/render/corners_3x2.png"));
  StartEngine();
  Material* material = engine::Resources::Load<Material>("m");
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), "Unlit/Transparent");
  EXPECT_EQ(material->color(), Color(0.5f, 0.25f, 1.0f, 1.0f));
  EXPECT_EQ(material->mainTextureOffset(), engine::Vector2(0.5f, 0.0f));
  EXPECT_EQ(material->mainTextureScale(), engine::Vector2(2.0f, 3.0f));
  ASSERT_NE(material->mainTexture(), nullptr);
  EXPECT_EQ(material->mainTexture()->width(), 3);
  EXPECT_EQ(material->mainTexture(), engine::Resources::Load<engine::Texture2D>("t")) << "textures load once";
}

TEST_F(MaterialFileTest, BadFilesFailWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each row pairs a bad file with a piece of the message it must give. The last row has a valid
  // shader, so that parsing gets as far as the missing texture.
  const Case cases[] = {
      {R"({"color": [1, 1, 1]})", "\"shader\" must name a shader"},
      {R"({"shader": "Fancy/Glow"})", "no shader named 'Fancy/Glow'"},
      {R"({"shader": "Unlit/Color", "colour": [1, 1, 1]})", "unknown key 'colour'"},
      {R"({"shader": "Unlit/Color", "color": [1, 1]})", "\"color\" needs an array of 3 to 4 numbers"},
      {R"({"shader": "Unlit/Color", "mainTexture": "resources/none.png"})", "no such file"},
  };
  StartEngine();
  for (const Case& c : cases) {
    // The inner catch checks the message and throws again, because EXPECT_THROW must still see the
    // exception leave the block. Streaming the JSON names the row that failed.
    EXPECT_THROW(
        {
          try {
            Material::Parse(c.json, "m.json");
          } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            throw;
          }
        },
        std::exception)
        << c.json;
  }
  EXPECT_THROW(Material("Nope"), engine::ArgumentError);
}

}  // namespace
