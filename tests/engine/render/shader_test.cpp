// Shaders from source text and materials made from shaders: which texts are
// supported with and without a graphics context, and what GL's batches draw
// after Material::SetPass.

#include "engine/render/shader.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.hpp"
#include "engine/core/errors.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

// A different flag value stops this file from compiling, before any test runs.
static_assert(engine::HideFlags::kHiddenAndNotSaved == 13);

// The raw string opens directly with the section header, because text before the first section
// makes a source unsupported. It ends in a newline, so a fragment section appended to it starts on
// a line of its own.
constexpr char kVertex[] = R"([vertex]
#version 330 core
in vec3 position;
in vec4 color;
uniform mat4 matrix;
out vec4 shade;
void main() { shade = color; gl_Position = matrix * vec4(position, 1.0); }
)";

// Swaps the red and blue of the GL colour and tints the result, so a picture
// shows that the attribute, both uniforms and the program itself were used.
constexpr char kSwapFragment[] = R"([fragment]
#version 330 core
in vec4 shade;
uniform vec4 tint;
out vec4 result;
void main() { result = vec4(shade.b, shade.g, shade.r, 1.0) * tint; }
)";

const std::string kSwap = std::string(kVertex) + kSwapFragment;

// A plain TEST without the offscreen fixture: support is judged here by the layout of the
// sections, not by compiling their GLSL.
TEST(ShaderWithoutContext, ASourceIsSupportedWhenItHoldsBothSectionsOnce) {
  struct Case {
    const char* what;
    std::string source;
    bool supported;
  };
  // Either section may come first, and blank lines with either line ending may precede it, but a
  // comment line there already counts as text. A section holding only white space counts as empty.
  const Case cases[] = {
      {"both sections", kSwap, true},
      {"fragment first, blank lines and CRLF before", "\r\n\n" + std::string(kSwapFragment) + kVertex, true},
      {"no fragment section", kVertex, false},
      {"no vertex section", kSwapFragment, false},
      {"a section twice", kSwap + kSwapFragment, false},
      {"text before the first section", "// lines\n" + kSwap, false},
      {"an empty section", std::string(kVertex) + "[fragment]\n  \n", false},
      {"no text", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shader::FromSource("s", c.source)->isSupported(), c.supported);
  }
  EXPECT_TRUE(Shader::BuiltIn("Unlit/Color")->isSupported());
  // An unknown built-in name throws, whereas a bad source text still gives a Shader object that
  // reports itself unsupported.
  EXPECT_THROW(Shader::BuiltIn("Fancy/Glow"), engine::ArgumentError);
}

TEST(ShaderWithoutContext, AMaterialTakesItsShadersNameAndKeepsASourceShaderInItsCopies) {
  auto builtIn = Shader::BuiltIn("Unlit/TransparentColor");
  const Material fromBuiltIn(builtIn.get());
  EXPECT_EQ(fromBuiltIn.shader(), "Unlit/TransparentColor");
  EXPECT_EQ(fromBuiltIn.shaderKind(), engine::detail::ShaderKind::TransparentColor);
  EXPECT_EQ(fromBuiltIn.sourceShader(), nullptr);

  auto source = Shader::FromSource("Hidden/Swap", kSwap);
  Material fromSource(source.get());
  EXPECT_EQ(fromSource.shader(), "Hidden/Swap");
  // A material with a source shader still reports a built-in kind, the same one it draws as once
  // its shader has been destroyed.
  EXPECT_EQ(fromSource.shaderKind(), engine::detail::ShaderKind::UnlitColor);
  // The clone points to the very same Shader, not to a second one built from the text.
  EXPECT_EQ(fromSource.Clone()->sourceShader(), source.get());
  // Choosing a shader by name drops the source shader, so the two can't both be in force.
  fromSource.set_shader("Unlit/Texture");
  EXPECT_EQ(fromSource.sourceShader(), nullptr);

  // The cast picks the Shader* constructor, since a Material can also be made from a name.
  EXPECT_THROW(Material(static_cast<Shader*>(nullptr)), engine::ArgumentError);
}

// Fills one column of its camera's view per entry, in yellow, after calling
// SetPass on the entry's material (none: no call).
class PassDrawer final : public engine::MonoBehaviour {
 public:
  static void Describe(engine::TypeBuilder<PassDrawer, engine::MonoBehaviour>& type) {
    type.Name("PassDrawer");
  }
  // The material is not owned, so a test must keep it alive for as long as it runs frames.
  struct Entry {
    Material* material;
    int pass;
  };
  // Results are cleared on each render, so after several frames they describe the last one. An
  // entry without a material adds none, which can leave fewer results than entries. With no
  // entries the width is infinite, but the loop never uses it.
  void OnPostRender() override {
    results.clear();
    engine::GL::PushMatrix();
    // The view now runs from 0 to 1 both ways, so columns are fractions of it: with four entries
    // the width is 0.25 and entry 2 spans x from 0.5 to 0.75.
    engine::GL::LoadOrtho();
    const float width = 1.0f / static_cast<float>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // The pass is set between batches, ahead of Begin, and a column that sets none draws with
      // whatever pass is still in force.
      if (entries[i].material != nullptr) results.push_back(entries[i].material->SetPass(entries[i].pass));
      const float x0 = width * static_cast<float>(i);
      engine::GL::Begin(engine::GL::QUADS);
      engine::GL::Color(Color::yellow());
      engine::GL::Vertex3(x0, 0.0f, 0.0f);
      engine::GL::Vertex3(x0 + width, 0.0f, 0.0f);
      engine::GL::Vertex3(x0 + width, 1.0f, 0.0f);
      engine::GL::Vertex3(x0, 1.0f, 0.0f);
      engine::GL::End();
    }
    engine::GL::PopMatrix();
  }
  std::vector<Entry> entries;
  std::vector<bool> results;
};

class ShaderDrawTest : public testing_support::OffscreenTest {
 protected:
  // The type must be registered before Drawer loads a scene that names it.
  ShaderDrawTest() { engine::RegisterType<PassDrawer>(); }
  // The reference is to a component the loaded scene owns. The background is black, so a column
  // that wasn't drawn can't pass for a coloured one.
  PassDrawer& Drawer() {
    WriteScene("s", R"({"objects": [{"id": "camera", "name": "camera", "transform": {"position": [0, 0, -10]},
        "components": [{"type": "Camera", "fields": {"orthographic": true, "clearFlags": 2,
                                                     "backgroundColor": [0, 0, 0, 1]}},
                       {"type": "PassDrawer"}]}]})");
    LoadDrawn("s");
    return *engine::GameObject::Find("camera")->GetComponent<PassDrawer>();
  }
  // The middle of column i of n.
  Color Column(int i, int n) const { return Pixel(480 * (2 * i + 1) / (2 * n), 160); }
};

TEST_F(ShaderDrawTest, WithAContextASourceIsSupportedWhenItCompilesAndLinks) {
  struct Case {
    const char* what;
    std::string source;
    bool supported;
    const char* warning;
  };
  // The second case uses an undeclared name, so it fails to compile. The third compiles but has no
  // main, so only linking fails. A missing section is refused without a warning.
  const Case cases[] = {
      {"good GLSL", kSwap, true, nullptr},
      {"a section that does not compile",
       std::string(kVertex) + "[fragment]\n#version 330 core\nvoid main() { x; }\n", false,
       "the fragment section does not compile"},
      {"sections that do not link",
       std::string(kVertex) +
           "[fragment]\n#version 330 core\nout vec4 result;\nvoid paint() { result = vec4(1.0); }\n",
       false, "the sections do not link"},
      {"one section", kVertex, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case keeps one case's warnings out of the next one's count.
    engine::detail::LogCapture log;
    auto shader = Shader::FromSource("s", c.source);
    EXPECT_EQ(shader->isSupported(), c.supported);
    EXPECT_EQ(shader->isSupported(), c.supported) << "asked again";
    if (c.warning != nullptr) {
      // ASSERT, not EXPECT, because the next line indexes the first log line.
      ASSERT_EQ(log.lines().size(), 1u) << "one warning, however often it is asked";
      EXPECT_NE(log.lines()[0].message.find(c.warning), std::string::npos) << log.lines()[0].message;
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST_F(ShaderDrawTest, ABatchDrawsWithTheLastPassOfItsCamerasPostRender) {
  PassDrawer& drawer = Drawer();
  Material red("Unlit/Color");
  red.set_color(Color::red());
  auto source = Shader::FromSource("Hidden/Swap", kSwap);
  Material swapped(source.get());
  swapped.set_color(Color(1.0f, 0.5f, 1.0f));
  auto gone = Shader::FromSource("Hidden/Gone", kSwap);
  Material orphan(gone.get());
  orphan.set_color(Color(1.0f, 0.5f, 1.0f));
  // The shader is destroyed while the material made from it lives on. SetPass must still succeed
  // and draw the plain material colour.
  gone.reset();
  drawer.entries = {{nullptr, 0}, {&red, 0}, {&swapped, 0}, {&orphan, 0}};

  // The second frame starts without the first one's last pass.
  RunFrames(2);
  Capture();
  // Column(0, 4) reads x = 480 * 1 / 8 = 60, the middle of the first quarter, well away from the
  // edges between columns.
  EXPECT_TRUE(Near(Column(0, 4), Color::yellow())) << "no pass: the GL colour";
  EXPECT_TRUE(Near(Column(1, 4), Color::red())) << "Unlit/Color: the material colour alone";
  // Yellow (1, 1, 0) with red and blue swapped is (0, 1, 1), and the tint (1, 0.5, 1) halves its
  // green.
  EXPECT_TRUE(Near(Column(2, 4), Color(0.0f, 0.5f, 1.0f))) << "the source's program";
  EXPECT_TRUE(Near(Column(3, 4), Color(1.0f, 0.5f, 1.0f))) << "a destroyed shader: as Unlit/Color";
  // Four entries but three results, as the first has no material and makes no call.
  EXPECT_EQ(drawer.results, (std::vector<bool>{true, true, true}));
}

TEST_F(ShaderDrawTest, ARefusedPassLeavesThePreviousOne) {
  PassDrawer& drawer = Drawer();
  auto source = Shader::FromSource("Hidden/Swap", kSwap);
  Material swapped(source.get());
  // Both sections are present, so this source is refused only when its GLSL is compiled.
  auto broken = Shader::FromSource("Hidden/Broken", std::string(kVertex) + "[fragment]\nnot glsl\n");
  Material unusable(broken.get());
  Material red("Unlit/Color");
  red.set_color(Color::red());
  // Two kinds of refusal follow one good pass: a shader that doesn't compile, and a pass index of
  // 1 on a built-in shader.
  drawer.entries = {{&swapped, 0}, {&unusable, 0}, {&red, 1}};

  // The capture starts after the broken shader was made, yet still gets its warning, which
  // therefore comes while the frame runs.
  engine::detail::LogCapture log;
  RunFrames(1);
  Capture();
  // All three columns show the swapped yellow, so neither refused call changed the program or the
  // colour to red.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(Column(i, 3), Color(0.0f, 1.0f, 1.0f))) << i;
  EXPECT_EQ(drawer.results, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Hidden/Broken"), 1);
}

}  // namespace
