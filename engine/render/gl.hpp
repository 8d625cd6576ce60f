#pragma once
// Immediate-mode drawing for OnPostRender: vertices given one by one between
// Begin and End, drawn at End over the camera's frame with its view and
// projection (or, after LoadOrtho, in 0..1 across the viewport). A batch
// draws in its vertices' colours, or with the material of the last
// Material::SetPass in this camera's OnPostRender. Without a graphics context
// (headless) the calls keep their state and draw nothing.

#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/math/vector3.hpp"
#include "engine/scene/ref.hpp"

namespace engine {

class Material;

class GL {
 public:
  // Every two vertices one line; every three one triangle; every four one quad.
  static constexpr int LINES = 1;
  static constexpr int TRIANGLES = 4;
  static constexpr int QUADS = 7;

  // An unknown mode is an ArgumentError; Begin inside Begin drops the open batch.
  static void Begin(int mode);
  static void End();
  static void Vertex3(float x, float y, float z);
  static void Vertex(const Vector3& point) { Vertex3(point.x, point.y, point.z); }
  // The colour of the vertices that follow.
  static void Color(const engine::Color& color);

  static void PushMatrix();
  // Popping more than was pushed leaves the current matrices as they are.
  static void PopMatrix();
  static void LoadOrtho();
  static void LoadIdentity();
  static void MultMatrix(const Matrix4x4& matrix);
};

namespace detail {

// The state behind GL, set by the renderer around each camera's OnPostRender.
struct ImmediateState {
  Matrix4x4 projection = Matrix4x4::identity();
  Matrix4x4 modelView = Matrix4x4::identity();
  std::vector<std::pair<Matrix4x4, Matrix4x4>> saved;
  engine::Color color = engine::Color::white();
  int mode = 0;
  bool open = false;
  std::vector<float> vertices;
  // Set by Material::SetPass; none at the start of each camera's OnPostRender.
  Ref<Material> pass;

  static ImmediateState& Instance();
  void BeginCamera(const Matrix4x4& cameraProjection, const Matrix4x4& worldToCamera);
};

}  // namespace detail

}  // namespace engine
