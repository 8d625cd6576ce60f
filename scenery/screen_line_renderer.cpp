/*
 * Turns screen points into world-space line vertices each frame and draws them after the camera
 * has rendered. OnPostRender drives this: it takes the camera from its own object, gets the
 * geometry from LineVertices and draws it with the material MakeMaterial built. Start builds that
 * material, OnDisable drops it and OnEnable rebuilds it, with remakeOnEnable_ carrying the need
 * from one to the other.
 */
#include "scenery/screen_line_renderer.hpp"

#include "engine/input/screen.hpp"
#include "engine/render/gl.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/type_builder.hpp"

using engine::Vector3;

namespace {

// Lines in the colour GL::Color gives, whatever the material's colour.
constexpr const char* kLineShaderSource = R"([vertex]
#version 330 core
in vec3 position;
in vec4 color;
uniform mat4 matrix;
out vec4 lineColour;
void main() {
  lineColour = color;
  gl_Position = matrix * vec4(position, 1.0);
}
[fragment]
#version 330 core
in vec4 lineColour;
out vec4 result;
void main() { result = lineColour; }
)";

}  // namespace

void ScreenLineRenderer::Describe(engine::TypeBuilder<ScreenLineRenderer, engine::MonoBehaviour>& type) {
  type.Name("ScreenLineRenderer")
      .Field("points", &ScreenLineRenderer::points)
      .Field("lineColour", &ScreenLineRenderer::lineColour)
      .Field("lineCount", &ScreenLineRenderer::lineCount)
      .Field("drawingEnabled", &ScreenLineRenderer::drawingEnabled);
}

void ScreenLineRenderer::Start() { MakeMaterial(); }

void ScreenLineRenderer::OnEnable() {
  // Until a disable has set the flag, creation is left to Start, so the first enable does not
  // build the material as well.
  if (remakeOnEnable_) MakeMaterial();
}

void ScreenLineRenderer::OnDisable() {
  // The material goes first because it was given a raw pointer to the shader; this way it never
  // outlives what it points to.
  lineMaterial_.reset();
  lineShader_.reset();
  remakeOnEnable_ = true;
}

void ScreenLineRenderer::MakeMaterial() {
  lineShader_ = engine::Shader::FromSource("Hidden/ScreenLines", kLineShaderSource);
  lineMaterial_ = std::make_unique<engine::Material>(lineShader_.get());
  lineShader_->set_hideFlags(engine::HideFlags::kHiddenAndNotSaved);
  lineMaterial_->set_hideFlags(engine::HideFlags::kHiddenAndNotSaved);
  remakeOnEnable_ = false;
}

std::vector<Vector3> ScreenLineRenderer::LineVertices(const engine::Camera& camera) const {
  std::vector<Vector3> vertices;
  if (points.size() < 2) return vertices;
  // The small addition keeps the lines off the near plane itself, where rounding could clip them.
  const float depth = camera.nearClipPlane + 0.01f;
  const double width = engine::Screen::width();
  const double height = engine::Screen::height();
  // The width cancels out, leaving 0.22 / height: a screen 320 high gives about 0.00069 whatever
  // its width.
  const auto spacing = static_cast<float>(0.22 * (1.0 / width) * (width / height));
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 p0 = camera.ScreenToWorldPoint(Vector3(points[i].x, points[i].y, depth));
    const Vector3 p1 = camera.ScreenToWorldPoint(Vector3(points[i + 1].x, points[i + 1].y, depth));
    vertices.push_back(p0);
    vertices.push_back(p1);
    if (lineCount <= 1) continue;
    const Vector3 across = Vector3::Cross(p0, p1).normalized();
    float side = 1.0f;
    for (int j = 0; j < lineCount - 1; ++j) {
      // Integer division pairs the extra lines: with lineCount 5, j = 0, 1, 2, 3 gives +1, -1, +2,
      // -2 spacings. An even lineCount leaves one more line on the positive side.
      const Vector3 offset = across * (spacing * static_cast<float>(j / 2 + 1) * side);
      vertices.push_back(p0 + offset);
      vertices.push_back(p1 + offset);
      side = -side;
    }
  }
  return vertices;
}

void ScreenLineRenderer::OnPostRender() {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (!drawingEnabled || !lineMaterial_ || camera == nullptr) return;
  const std::vector<Vector3> vertices = LineVertices(*camera);
  if (vertices.empty()) return;
  // The pass is chosen before Begin, and the colour before the vertices, since each applies to
  // what follows it.
  lineMaterial_->SetPass(0);
  engine::GL::Begin(engine::GL::LINES);
  engine::GL::Color(lineColour);
  for (const Vector3& vertex : vertices) engine::GL::Vertex(vertex);
  engine::GL::End();
}
