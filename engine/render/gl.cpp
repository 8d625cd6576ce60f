/*
 * Gathers vertices between Begin and End in one process-wide state, then turns them into a plain
 * list of lines or triangles for the render world to draw. BeginCamera starts each camera from its
 * own matrices, with no batch, saved matrices or pass left over. The matrix calls edit the current
 * pair, which End reads once, so the matrices in force at End place the whole batch.
 */
#include "engine/render/gl.hpp"

#include "engine/core/errors.hpp"
#include "engine/render/gl_program.hpp"
#include "engine/render/material.hpp"
#include "engine/render/render_world.hpp"
#include "engine/scene/engine.hpp"

namespace engine {

namespace detail {

ImmediateState& ImmediateState::Instance() {
  static ImmediateState state;
  return state;
}

void ImmediateState::BeginCamera(const Matrix4x4& cameraProjection, const Matrix4x4& worldToCamera) {
  projection = cameraProjection;
  modelView = worldToCamera;
  saved.clear();
  open = false;
  vertices.clear();
  pass = nullptr;
}

}  // namespace detail

void GL::Begin(int mode) {
  // Checked before the state is touched, so a refused mode leaves an open batch as it was.
  if (mode != LINES && mode != TRIANGLES && mode != QUADS) {
    throw ArgumentError("GL::Begin takes LINES, TRIANGLES or QUADS, not " + std::to_string(mode));
  }
  auto& state = detail::ImmediateState::Instance();
  state.mode = mode;
  state.open = true;
  state.vertices.clear();
}

void GL::Vertex3(float x, float y, float z) {
  auto& state = detail::ImmediateState::Instance();
  if (!state.open) return;
  // The colour is copied into the vertex, so a later Color call changes only the vertices after
  // it. The two zeros fill the texture coordinate, which keeps the nine floats of kVertexFloats in
  // order.
  const engine::Color c = state.color;
  state.vertices.insert(state.vertices.end(), {x, y, z, 0.0f, 0.0f, c.r, c.g, c.b, c.a});
}

void GL::Color(const engine::Color& color) { detail::ImmediateState::Instance().color = color; }

void GL::End() {
  auto& state = detail::ImmediateState::Instance();
  if (!state.open) return;
  state.open = false;
  // The batch is taken out and closed before the check for a render world, so headless runs do not
  // pile up vertices.
  std::vector<float> vertices = std::move(state.vertices);
  state.vertices.clear();
  detail::Engine* engine = detail::Engine::TryCurrent();
  detail::RenderWorld* world = engine != nullptr ? engine->FindSubsystem<detail::RenderWorld>() : nullptr;
  if (world == nullptr) return;
  constexpr std::size_t stride = detail::kVertexFloats;
  const std::size_t count = vertices.size() / stride;
  std::vector<float> drawn;
  if (state.mode == LINES) {
    // Integer division drops an unfinished primitive: 7 vertices give 7 / 2 * 2 = 6, so 54 floats
    // are kept and the last vertex is left out.
    drawn.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count / 2 * 2 * stride));
  } else if (state.mode == TRIANGLES) {
    drawn.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count / 3 * 3 * stride));
  } else {
    // Each quad becomes two triangles sharing the diagonal from corner 0 to corner 2, so 4
    // vertices become 6. Corners must be given in order around the edge, and one to three left
    // over are dropped.
    for (std::size_t quad = 0; quad + 4 <= count; quad += 4) {
      for (std::size_t corner : {0, 1, 2, 0, 2, 3}) {
        const auto first = vertices.begin() + static_cast<std::ptrdiff_t>((quad + corner) * stride);
        drawn.insert(drawn.end(), first, first + stride);
      }
    }
  }
  world->DrawImmediate(state.mode == LINES, drawn, state.projection * state.modelView, state.pass.get());
}

void GL::PushMatrix() {
  auto& state = detail::ImmediateState::Instance();
  // Both matrices are saved as a pair, so one PopMatrix also undoes a LoadOrtho.
  state.saved.emplace_back(state.projection, state.modelView);
}

void GL::PopMatrix() {
  auto& state = detail::ImmediateState::Instance();
  if (state.saved.empty()) return;
  state.projection = state.saved.back().first;
  state.modelView = state.saved.back().second;
  state.saved.pop_back();
}

void GL::LoadOrtho() {
  auto& state = detail::ImmediateState::Instance();
  state.projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
  state.modelView = Matrix4x4::identity();
}

void GL::LoadIdentity() { detail::ImmediateState::Instance().modelView = Matrix4x4::identity(); }

void GL::MultMatrix(const Matrix4x4& matrix) {
  auto& state = detail::ImmediateState::Instance();
  // Multiplied on the right, so the newest matrix acts on the vertices first and the earlier ones
  // follow.
  state.modelView = state.modelView * matrix;
}

}  // namespace engine
