/*
 * Draws the frame with OpenGL. AfterLateUpdate clears the drawable and runs DrawCamera for each
 * camera, which gathers drawables, draws them through DrawMesh and then lets the camera's
 * behaviours draw. Meshes keep GPU buffers that are refilled when their version changes, while
 * immediate batches and screen quads share one stream buffer that is overwritten for each draw. GL
 * state such as scissor, blend and depth writes carries over from one step to the next, so the
 * order of the state calls matters.
 */
#include "engine/render/render_world.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <epoxy/gl.h>

#include "engine/render/camera.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/graphics_context.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_program.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/mono_behaviour.hpp"
#include "engine/scene/transform.hpp"

namespace engine::detail {

namespace {

// Held as floats so that the scale divisions are not integer ones.
constexpr float kScreenWidth = InputState::kScreenWidth;
constexpr float kScreenHeight = InputState::kScreenHeight;

// The pointers are borrowed for one camera's pass: they are collected and drawn before any
// OnPostRender runs, so no script can destroy an object in between.
struct Drawable {
  MeshRenderer* renderer;
  Mesh* mesh;
  // Set for a text mesh, which samples the font's pages.
  TextMesh* text;
  // Depth along the camera's view direction; larger is farther.
  float distance;
};

// Brings the mesh's GPU copy up to date, creating its GL names on first use. It leaves the mesh's
// vertex array bound when it uploads, but not when it returns early.
void UploadMesh(Mesh& mesh) {
  Mesh::GpuCopy& gpu = mesh.gpuCopy();
  if (gpu.vertexArray != 0 && gpu.version == mesh.version()) return;
  if (gpu.vertexArray == 0) {
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
  }
  // The getters return copies, so each is called once here and not inside the loop.
  const std::vector<Vector3> vertices = mesh.vertices();
  const std::vector<Vector2> uv = mesh.uv();
  const std::vector<Color> colors = mesh.colors();
  const std::vector<int> triangles = mesh.triangles();
  std::vector<float> data;
  data.reserve(vertices.size() * kVertexFloats);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    // Uv and colours may be empty; such vertices get uv (0, 0) and white. The order is position,
    // uv, colour: nine floats, which must agree with kVertexFloats and DescribeVertexLayout.
    const Vector2 t = i < uv.size() ? uv[i] : Vector2(0.0f, 0.0f);
    const Color c = i < colors.size() ? colors[i] : Color::white();
    data.insert(data.end(), {vertices[i].x, vertices[i].y, vertices[i].z, t.x, t.y, c.r, c.g, c.b, c.a});
  }
  // The vertex array records the attribute layout, with the array buffer bound at that moment, and
  // the index buffer binding. It must therefore be bound first, and the vertex buffer before the
  // layout is described.
  glBindVertexArray(gpu.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  GlProgram::DescribeVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)),
               triangles.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(triangles.size());
  gpu.version = mesh.version();
}

}  // namespace

// The check comes before the first GL call. The layout is described once: later uploads replace
// the stream buffer's contents but keep its name, so the vertex array stays valid.
RenderWorld::RenderWorld() {
  if (!HasGraphicsContext()) throw std::logic_error("the renderer needs a graphics context");
  program_ = std::make_unique<GlProgram>();
  glGenVertexArrays(1, &streamArray_);
  glGenBuffers(1, &streamBuffer_);
  glBindVertexArray(streamArray_);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  GlProgram::DescribeVertexLayout();
}

// GL names can be deleted only while a context exists.
RenderWorld::~RenderWorld() {
  if (!HasGraphicsContext()) return;
  glDeleteBuffers(1, &streamBuffer_);
  glDeleteVertexArrays(1, &streamArray_);
}

// At least 1 each way, so the letterbox scale stays above zero even for an empty window.
void RenderWorld::SetDrawableSize(int width, int height) {
  drawableWidth_ = std::max(width, 1);
  drawableHeight_ = std::max(height, 1);
}

// The smaller ratio makes the whole screen fit, and the rest is split evenly into bars. A 1000 x
// 640 area gives min(2.08, 2) = 2, so a 960 x 640 screen starts at x = 20, y = 0.
Rect RenderWorld::screenViewport() const {
  const float width = static_cast<float>(drawableWidth_);
  const float height = static_cast<float>(drawableHeight_);
  const float scale = std::min(width / kScreenWidth, height / kScreenHeight);
  const float shownWidth = kScreenWidth * scale;
  const float shownHeight = kScreenHeight * scale;
  return Rect((width - shownWidth) / 2.0f, (height - shownHeight) / 2.0f, shownWidth, shownHeight);
}

// Loaded on first use and then kept for the renderer's lifetime.
Font& RenderWorld::font() {
  if (!font_) font_ = Font::LoadDefault();
  return *font_;
}

void RenderWorld::AfterLateUpdate() {
  // glClear obeys the scissor box and the depth mask, so both are reset before it. This clear also
  // paints the letterbox bars, which no camera covers.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawableWidth_, drawableHeight_);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Triangles show from both sides, whatever their winding.
  glDisable(GL_CULL_FACE);
  // OnPostRender may destroy a camera that has yet to draw.
  const std::vector<Camera*> cameras = Camera::allCameras();
  const std::vector<Ref<Camera>> drawing(cameras.begin(), cameras.end());
  for (const Ref<Camera>& camera : drawing) {
    if (camera) DrawCamera(*camera);
  }
}

void RenderWorld::DrawCamera(Camera& camera) {
  const Rect screen = screenViewport();
  const Rect pixels = camera.pixelRect();
  const float scale = screen.width / kScreenWidth;
  // A camera's rectangle is in logical pixels. On a 960 x 640 drawable the scale is 2, so (240, 0,
  // 240, 320) becomes (480, 0, 480, 640).
  const GLint x = static_cast<GLint>(std::lround(screen.x + pixels.x * scale));
  const GLint y = static_cast<GLint>(std::lround(screen.y + pixels.y * scale));
  const GLsizei width = static_cast<GLsizei>(std::lround(pixels.width * scale));
  const GLsizei height = static_cast<GLsizei>(std::lround(pixels.height * scale));
  // A rectangle that rounds to nothing skips the whole camera, its OnPostRender included.
  if (width <= 0 || height <= 0) return;
  glViewport(x, y, width, height);
  glScissor(x, y, width, height);
  // The viewport does not limit glClear; the scissor keeps this camera's clear inside its own
  // rectangle.
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  const Color background = camera.backgroundColor;
  glClearColor(background.r, background.g, background.b, background.a);
  switch (camera.clearFlags) {
    // No sky is drawn: Skybox clears to the background colour just as SolidColor does.
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 projection = camera.projectionMatrix();
  const Matrix4x4 viewProjection = projection * view;
  std::vector<Drawable> opaque;
  std::vector<Drawable> transparent;
  for (MeshRenderer* renderer : Object::FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->enabled || renderer->sharedMaterial() == nullptr) continue;
    const GameObject& object = renderer->gameObject();
    // One mask bit per layer: layer 8 is tested with 1 << 8 = 256.
    if ((camera.cullingMask & (1 << object.layer())) == 0) continue;
    Mesh* mesh = nullptr;
    TextMesh* text = object.GetComponent<TextMesh>();
    // A TextMesh wins over a MeshFilter on the same object.
    if (text != nullptr) {
      mesh = &text->BuildMesh(font());
    } else if (MeshFilter* filter = object.GetComponent<MeshFilter>()) {
      mesh = filter->mesh();
    }
    if (mesh == nullptr || mesh->triangles().empty()) continue;
    // The camera looks down -z in view space, so a point at z = -5 is at distance 5. The object's
    // position counts, not the extent of its mesh.
    const float distance = -view.MultiplyPoint3x4(renderer->transform().position()).z;
    Drawable drawable{renderer, mesh, text, distance};
    // Text goes with the transparent group whatever its material's shader kind.
    if (text != nullptr || IsTransparent(renderer->sharedMaterial()->shaderKind())) {
      transparent.push_back(drawable);
    } else {
      opaque.push_back(drawable);
    }
  }
  // Farthest first, so nearer surfaces blend over those behind. Being stable, the sort keeps equal
  // distances in the order they were gathered.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const Drawable& a, const Drawable& b) { return a.distance > b.distance; });

  glEnable(GL_DEPTH_TEST);
  // With LEQUAL, a surface at the same depth as an earlier one still draws over it.
  glDepthFunc(GL_LEQUAL);
  auto draw = [&](const Drawable& drawable) {
    const Material& material = *drawable.renderer->sharedMaterial();
    GlProgram::Settings settings;
    // Applied right to left: object to world, world to camera, then projection.
    settings.matrix = viewProjection * drawable.renderer->transform().localToWorldMatrix();
    settings.color = material.color();
    if (drawable.text != nullptr) {
      settings.vertexColor = true;
      // A text mesh may use several font pages, each a texture of its own, so each run of indices
      // is a separate draw.
      for (const TextMesh::PageRun& run : drawable.text->pageRuns()) {
        settings.texture = font().page(run.page).BindableName();
        DrawMesh(*drawable.mesh, settings, run.firstIndex, run.indexCount);
      }
      return;
    }
    const ShaderKind kind = material.shaderKind();
    Texture* texture = UsesTexture(kind) ? material.mainTexture() : nullptr;
    settings.texture = texture != nullptr ? texture->BindableName() : 0;
    settings.uvOffset = material.mainTextureOffset();
    settings.uvScale = material.mainTextureScale();
    settings.vertexColor = UsesVertexColor(kind);
    DrawMesh(*drawable.mesh, settings, 0, -1);
  };
  // Needed for each camera, since the transparent pass of the previous one leaves blending on.
  glDisable(GL_BLEND);
  for (const Drawable& drawable : opaque) draw(drawable);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones, but without depth writes they do not
  // hide one another.
  glDepthMask(GL_FALSE);
  for (const Drawable& drawable : transparent) draw(drawable);
  glDepthMask(GL_TRUE);

  // Must come before the behaviours run, so that what they draw uses this camera's matrices.
  ImmediateState::Instance().BeginCamera(projection, view);
  // A behaviour may destroy the camera, so the object's address is taken first and afterwards only
  // compared.
  GameObject* cameraObject = &camera.gameObject();
  Engine::Current().RunBehaviours("OnPostRender", [cameraObject](MonoBehaviour& behaviour) {
    if (&behaviour.gameObject() == cameraObject) behaviour.OnPostRender();
  });
  // DrawScreenQuads does not touch the scissor test itself, so leaving it on would clip the quads
  // to the last camera.
  glDisable(GL_SCISSOR_TEST);
}

void RenderWorld::DrawMesh(Mesh& mesh, const GlProgram::Settings& settings, int firstIndex, int indexCount) {
  // Comes first because the vertex array and index count read below are set by the upload.
  UploadMesh(mesh);
  program_->Use(settings);
  glBindVertexArray(mesh.gpuCopy().vertexArray);
  const int count = indexCount < 0 ? mesh.gpuCopy().indexCount : indexCount;
  // With an index buffer bound, the last argument is a byte offset: firstIndex 6 means 24 bytes
  // with four-byte indices.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(firstIndex) * sizeof(int)));
}

// Replaces what the buffer held, so a batch must be drawn before the next one is streamed. The
// stream array stays bound for the caller's glDrawArrays.
void RenderWorld::StreamVertices(const std::vector<float>& vertices) {
  glBindVertexArray(streamArray_);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STREAM_DRAW);
}

void RenderWorld::DrawImmediate(bool lines, const std::vector<float>& vertices, const Matrix4x4& matrix,
                                Material* pass) {
  if (vertices.empty()) return;
  StreamVertices(vertices);
  GlProgram::Settings settings;
  settings.matrix = matrix;
  settings.color = Color::white();
  // These are the settings without a pass; UsePass replaces the colour and may replace
  // vertexColor.
  settings.vertexColor = true;
  if (pass != nullptr) {
    UsePass(*pass, settings);
  } else {
    program_->Use(settings);
  }
  // Set after the pass, so every batch is alpha-blended, whichever material it uses.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Immediate drawing goes over the camera's finished frame.
  glDisable(GL_DEPTH_TEST);
  // The vertex count comes from the float count: 27 floats at nine a vertex are 3 vertices, one
  // triangle.
  glDrawArrays(lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kVertexFloats));
  glEnable(GL_DEPTH_TEST);
}

void RenderWorld::UsePass(Material& pass, GlProgram::Settings& settings) {
  settings.color = pass.color();
  Texture* texture = pass.mainTexture();
  Shader* shader = pass.sourceShader();
  // A shader with a program of its own takes the texture whatever the shader kind and keeps the
  // caller's vertexColor. Otherwise the built-in program is used and the kind decides both.
  if (const ShaderProgram* program = shader != nullptr ? shader->program() : nullptr) {
    settings.texture = texture != nullptr ? texture->BindableName() : 0;
    program->Use(settings);
    return;
  }
  const ShaderKind kind = pass.shaderKind();
  settings.texture = texture != nullptr && UsesTexture(kind) ? texture->BindableName() : 0;
  settings.vertexColor = UsesVertexColor(kind);
  program_->Use(settings);
}

void RenderWorld::DrawScreenQuads(const std::vector<ScreenQuad>& quads) {
  if (quads.empty()) return;
  const Rect screen = screenViewport();
  glViewport(static_cast<GLint>(std::lround(screen.x)), static_cast<GLint>(std::lround(screen.y)),
             static_cast<GLsizei>(std::lround(screen.width)),
             static_cast<GLsizei>(std::lround(screen.height)));
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // GUI pixels: origin top left, y down.
  const Matrix4x4 matrix = Matrix4x4::Ortho(0.0f, kScreenWidth, kScreenHeight, 0.0f, -1.0f, 1.0f);
  // Null has two meanings, told apart by has_value: a plain coloured quad has no reference, while
  // a destroyed texture leaves an empty one.
  auto textureOf = [](const ScreenQuad& quad) { return quad.texture ? quad.texture->get() : nullptr; };
  std::size_t at = 0;
  while (at < quads.size()) {
    const bool textured = quads[at].texture.has_value();
    Texture* texture = textureOf(quads[at]);
    if (textured && texture == nullptr) {
      ++at;
      continue;
    }
    // One draw for each run of quads with the same texture.
    std::vector<float> vertices;
    // Comparing has_value as well keeps a quad with a destroyed texture out of a plain coloured
    // run. Only neighbours are joined, because quads must overlap in list order: textures A, A, B,
    // A take three draws.
    for (; at < quads.size() && quads[at].texture.has_value() == textured && textureOf(quads[at]) == texture;
         ++at) {
      const ScreenQuad& q = quads[at];
      const Color c = q.color;
      const float x0 = q.rect.x;
      const float x1 = q.rect.x + q.rect.width;
      const float y0 = q.rect.y;
      const float y1 = q.rect.y + q.rect.height;
      // The top of the rectangle shows the top of the texture (v = uvMax.y).
      const float corners[6][4] = {{x0, y0, q.uvMin.x, q.uvMax.y}, {x1, y0, q.uvMax.x, q.uvMax.y},
                                   {x1, y1, q.uvMax.x, q.uvMin.y}, {x0, y0, q.uvMin.x, q.uvMax.y},
                                   {x1, y1, q.uvMax.x, q.uvMin.y}, {x0, y1, q.uvMin.x, q.uvMin.y}};
      for (const auto& corner : corners) {
        vertices.insert(vertices.end(),
                        {corner[0], corner[1], 0.0f, corner[2], corner[3], c.r, c.g, c.b, c.a});
      }
    }
    StreamVertices(vertices);
    GlProgram::Settings settings;
    settings.matrix = matrix;
    settings.color = Color::white();
    settings.vertexColor = true;
    settings.texture = texture != nullptr ? texture->BindableName() : 0;
    program_->Use(settings);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size() / kVertexFloats));
  }
  glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::detail
