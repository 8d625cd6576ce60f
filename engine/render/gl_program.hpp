#pragma once
// The one GLSL program every draw uses. Vertices carry a position, a texture
// coordinate and a colour; uniforms pick whether the texture and the vertex
// colour take part, so every built-in shader is one set of switches.

#include "engine/math/color.hpp"
#include "engine/math/matrix4x4.hpp"
#include "engine/math/vector2.hpp"

namespace engine::detail {

// Floats per vertex: x y z, u v, r g b a.
inline constexpr int kVertexFloats = 9;

class GlProgram {
 public:
  // Needs a current GL context; throws std::runtime_error when GLSL fails.
  GlProgram();
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  struct Settings {
    Matrix4x4 matrix;
    Color color;
    Vector2 uvOffset{0.0f, 0.0f};
    Vector2 uvScale{1.0f, 1.0f};
    // 0: no texture.
    unsigned int texture = 0;
    bool vertexColor = false;
  };
  void Use(const Settings& settings) const;
  // Points the bound vertex array's attributes at the bound buffer's layout.
  static void DescribeVertexLayout();

 private:
  unsigned int program_ = 0;
  int matrix_ = -1;
  int color_ = -1;
  int uvTransform_ = -1;
  int useTexture_ = -1;
  int useVertexColor_ = -1;
  int sampler_ = -1;
};

}  // namespace engine::detail
