#pragma once
// The renderer: made only when a graphics context exists (a window or an
// offscreen target), never in headless runs. Once a frame, after LateUpdate,
// it draws every camera in depth order: its clear, then the mesh and text
// renderers of active objects on its culling mask's layers (opaque ones in
// scene order, then transparent ones farthest first), then OnPostRender of
// the behaviours on the camera's object with GL set to that camera (GL's
// batches draw over the frame, without a depth test). The
// 480 x 320 screen is letterboxed into the drawable area.

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/font.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/subsystem.hpp"

namespace engine {
class Camera;
class Material;
class Mesh;
class Texture;
}  // namespace engine

namespace engine::detail {

// A rectangle on the logical screen in GUI coordinates (origin top left,
// y down), filled with a colour, or a part of a texture tinted by it. The
// texture is held by reference: one destroyed before the quads are drawn
// leaves its quads out.
struct ScreenQuad {
  Rect rect;
  Color color;
  std::optional<Ref<Texture>> texture;
  Vector2 uvMin{0.0f, 0.0f};
  Vector2 uvMax{1.0f, 1.0f};
};

class RenderWorld final : public Subsystem {
 public:
  // Throws std::logic_error without a graphics context.
  RenderWorld();
  ~RenderWorld() override;
  int order() const override { return kRenderOrder; }
  void AfterLateUpdate() override;

  // The drawable area in device pixels; the screen is letterboxed into it.
  void SetDrawableSize(int width, int height);
  // Where the logical screen lies in the drawable area, device pixels, origin bottom left.
  Rect screenViewport() const;

  Font& font();
  // Drawn over everything, in order, alpha-blended.
  void DrawScreenQuads(const std::vector<ScreenQuad>& quads);
  // GL's batch: kVertexFloats floats per vertex, triangles or lines, in the
  // vertices' colours or, with a pass, as that material draws.
  void DrawImmediate(bool lines, const std::vector<float>& vertices, const Matrix4x4& matrix, Material* pass);

 private:
  void DrawCamera(Camera& camera);
  // The indices from firstIndex on, indexCount of them or (-1) all.
  void DrawMesh(Mesh& mesh, const GlProgram::Settings& settings, int firstIndex, int indexCount);
  void StreamVertices(const std::vector<float>& vertices);
  // Readies the program that draws a GL batch with the pass's material.
  void UsePass(Material& pass, GlProgram::Settings& settings);

  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<Font> font_;
  unsigned int streamArray_ = 0;
  unsigned int streamBuffer_ = 0;
  int drawableWidth_ = 960;
  int drawableHeight_ = 640;
};

}  // namespace engine::detail
